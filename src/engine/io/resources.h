#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service.h"

namespace engine {

/// What a path is asked for as. Only Resources knows the file extension of each.
enum class ResourceKind {
    Table,   ///< "Config/RoomCfg"
    Text,    ///< "Config/Strings"
    Map,     ///< "Maps/Melee"
    Model,   ///< "Models/bomb"
    Sprite,  ///< "Texture/Prop/boot"
    Sound,   ///< "Sounds/click"
};

/// The files that ship with the game, by case-sensitive path. A path that is empty, names a folder or would
/// leave the resource folder is missing, like any other that names nothing.
class Resources : public Service<Resources> {
public:
    explicit Resources(std::string folder) : folder(std::move(folder)) {}

    bool Exists(ResourceKind kind, std::string_view path) const;
    /// None when the resource is missing.
    std::optional<std::string> Read(ResourceKind kind, std::string_view path) const;
    /// The paths of every file of that kind, sorted.
    std::vector<std::string> List(ResourceKind kind) const;

    /// For tests: from now on the resource reads as `content`, or as missing. No file changes.
    void Replace(ResourceKind kind, std::string_view path, std::string content);
    void Hide(ResourceKind kind, std::string_view path);

private:
    std::string FileOf(ResourceKind kind, std::string_view path) const;

    std::string folder;
    /// By file name.
    std::map<std::string, std::optional<std::string>> overrides;
};

}  // namespace engine
