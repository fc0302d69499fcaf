#include "engine/io/ini.h"

#include <ini.h>

#include "engine/core/log.h"

namespace engine {

IniSection ReadIniSection(std::string_view text, std::string_view section) {
    // By default the parser cuts a line at 200 bytes or at " ;", and joins an indented line to the last.
    ini_use_stack = false;
    ini_initial_alloc = ini_max_line = static_cast<int>(text.size()) + 3;
    ini_allow_inline_comments = false;
    ini_allow_multiline = false;

    struct Reading {
        std::string_view section;
        IniSection entries;
    } reading{section};
    const auto keep = [](void* context, const char* inSection, const char* key, const char* value) {
        auto& [wanted, entries] = *static_cast<Reading*>(context);
        if (wanted == inSection) entries[key] = value;
        return 1;
    };
    const int badLine = ini_parse_string(std::string(text).c_str(), keep, &reading);
    if (badLine != 0) LogError("line {} of an INI text cannot be read", badLine);
    return std::move(reading.entries);
}

}  // namespace engine
