#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// None when `path` is not a regular file that can be read, or holds more than `longest` bytes.
std::optional<std::string> ReadFile(const std::string& path, std::uintmax_t longest = UINTMAX_MAX);

/// Replaces the file in one step with one that only its owner can read, and makes its folder if need be.
/// Throws std::system_error, and leaves the old file, when that fails.
void WritePrivateFile(const std::string& path, std::string_view content);
/// Removes the drafts of WritePrivateFile(`path`) that a killed writer left behind. A draft written in the
/// last minute may be another window's write under way, and stays.
void RemoveDrafts(const std::string& path);

/// `name` under the user's XDG data folder. It may not exist yet.
std::string UserDataFolder(std::string_view name);

/// "../share/`name`" as seen from the running binary.
std::string InstalledDataFolder(std::string_view name);

}  // namespace engine
