#include "engine/io/settings.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A few short texts take a few hundred bytes; anything near this is no settings file.
constexpr std::uintmax_t kLongestFile = 64 * 1024;

bool FitsInt(const json& value) {
    return value.is_number_unsigned()
               ? std::in_range<int>(value.get<std::uint64_t>())
               : value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>());
}

/// Takes what it can from `text`, and returns whether that was all of it.
bool Decode(const std::string& text, Settings::Values& values) {
    const json object = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!object.is_object()) return false;
    for (const auto& [key, value] : object.items()) {
        if (value.is_string()) values.emplace(key, value.get<std::string>());
        if (FitsInt(value)) values.emplace(key, value.get<int>());
    }
    return values.size() == object.size();
}

std::string Encode(const Settings::Values& values) {
    json object = json::object();
    for (const auto& entry : values) {
        std::visit([&](const auto& value) { object[entry.first] = value; }, entry.second);
    }
    return object.dump(2, ' ', false, json::error_handler_t::replace) + '\n';
}

template <class T>
T Lookup(const Settings::Values& values, std::string_view key, T missing) {
    const auto found = values.find(key);
    const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : missing;
}

}  // namespace

Settings::Settings(const std::string& folder) : folder(folder) {
    if (folder.empty()) return;
    file = folder + "/settings.json";
    RemoveDrafts(file);
    Load();
}

int Settings::GetInt(std::string_view key, int missing) const {
    return Lookup(values, key, missing);
}

std::string Settings::GetString(std::string_view key) const {
    return Lookup(values, key, std::string());
}

void Settings::Set(const std::string& key, Value value) {
    values.insert_or_assign(key, std::move(value));
    Save();
}

void Settings::Clear() {
    values.clear();
    Save();
}

void Settings::ChangeTogether(const std::function<void()>& changes) {
    Values before = values;
    const bool nested = std::exchange(changing, true);
    try {
        changes();
    } catch (...) {
        values = std::move(before);
        changing = nested;
        throw;
    }
    changing = nested;
    Save();
}

void Settings::Load() {
    std::error_code ignored;
    if (!fs::exists(file, ignored)) return;

    const auto text = ReadFile(file, kLongestFile);
    if (text && Decode(*text, values)) {
        saved = values;
    } else {
        MoveFileAside();
        Save();
    }
}

// The file may hold the only copy of a login token, so it is neither overwritten nor quoted in the log.
void Settings::MoveFileAside() {
    std::error_code error;
    std::string aside = file + ".broken";
    for (int copy = 2; fs::exists(aside, error); ++copy) aside = fmt::format("{}.broken{}", file, copy);

    fs::rename(file, aside, error);
    if (error) {
        LogError("cannot read {} or move it aside, so no setting will be saved: {}", file, error.message());
        file.clear();
    } else {
        LogError("cannot read {}; it is kept as {}", file, aside);
    }
}

void Settings::Save() {
    if (changing || file.empty() || values == saved) return;
    try {
        WritePrivateFile(file, Encode(values));
        saved = values;
    } catch (const std::system_error& error) {
        LogError("cannot save {}: {}", file, error.code().message());
    }
}

}  // namespace engine
