#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

using IniSection = std::map<std::string, std::string, std::less<>>;

/// The `key = value` lines under `[section]`, whatever their length; empty when there is no such section.
/// A line that starts with ; or # is a comment. One that cannot be read is logged and skipped.
IniSection ReadIniSection(std::string_view text, std::string_view section);

}  // namespace engine
