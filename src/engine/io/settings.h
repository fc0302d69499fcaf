#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/service.h"

namespace engine {

/// Numbers and texts kept between runs in "settings.json", which only its owner can read. Each change
/// replaces the file in one step. A failed write is logged, and the change still holds for this run.
class Settings : public Service<Settings> {
public:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    /// With an empty `folder` nothing is kept. A file that cannot be used, or is far too large for settings,
    /// is moved aside unread and logged. Drafts that an interrupted write left behind are removed.
    explicit Settings(const std::string& folder);

    /// Whether the file holds every value. Always true when nothing is to be kept.
    bool Saved() const { return folder.empty() || (!file.empty() && values == saved); }
    /// Where the file is kept; empty when nothing is.
    const std::string& Folder() const { return folder; }

    bool Has(std::string_view key) const { return values.contains(key); }
    /// A value of the other type reads as missing.
    int GetInt(std::string_view key, int missing = 0) const;
    std::string GetString(std::string_view key) const;

    void Set(const std::string& key, Value value);
    void Clear();

    /// Whatever `changes` sets or clears reaches the file together, or not at all if it throws.
    void ChangeTogether(const std::function<void()>& changes);

private:
    void Load();
    void MoveFileAside();
    void Save();

    std::string folder;
    /// Empty when nothing is to be written.
    std::string file;
    Values values;
    /// What the file holds.
    Values saved;
    bool changing = false;
};

}  // namespace engine
