#include "engine/io/resources.h"

#include <algorithm>
#include <filesystem>

#include <fmt/core.h>

#include "engine/io/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string_view ExtensionOf(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Table: return ".bytes";
        case ResourceKind::Text: return ".ini";
        case ResourceKind::Map: return ".map";
        case ResourceKind::Model: return ".model";
        case ResourceKind::Sprite: return ".svg";
        case ResourceKind::Sound: return ".wav";
    }
    return {};
}

/// Paths come from tables and from the server, so they are not trusted.
bool NamesAFileInside(std::string_view path) {
    const std::string pieces = fmt::format("/{}/", path);
    const auto has = [&](auto text) { return pieces.find(text) != std::string::npos; };
    return !has("//") && !has("/../") && !has('\0');
}

}  // namespace

bool Resources::Exists(ResourceKind kind, std::string_view path) const {
    const std::string file = FileOf(kind, path);
    if (const auto found = overrides.find(file); found != overrides.end()) return found->second.has_value();
    std::error_code ignored;
    return NamesAFileInside(path) && fs::is_regular_file(file, ignored);
}

std::optional<std::string> Resources::Read(ResourceKind kind, std::string_view path) const {
    const std::string file = FileOf(kind, path);
    if (const auto found = overrides.find(file); found != overrides.end()) return found->second;
    return NamesAFileInside(path) ? ReadFile(file) : std::nullopt;
}

std::vector<std::string> Resources::List(ResourceKind kind) const {
    std::vector<std::string> paths;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
        if (entry.path().extension() != ExtensionOf(kind)) continue;
        paths.push_back(entry.path().lexically_relative(folder).replace_extension());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

void Resources::Replace(ResourceKind kind, std::string_view path, std::string content) {
    overrides[FileOf(kind, path)] = std::move(content);
}

void Resources::Hide(ResourceKind kind, std::string_view path) {
    overrides[FileOf(kind, path)] = std::nullopt;
}

std::string Resources::FileOf(ResourceKind kind, std::string_view path) const {
    return fmt::format("{}/{}{}", folder, path, ExtensionOf(kind));
}

}  // namespace engine
