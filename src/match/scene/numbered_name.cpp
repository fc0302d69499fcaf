/*
 * Joins a word and a number with a dash, and reads the number back: "crate-37" and "crate-37-b"
 * both give 37.
 */
#include "match/scene/numbered_name.h"

#include <charconv>

#include <fmt/core.h>

std::string NumberedName(std::string_view word, int number) {
    return fmt::format("{}-{}", word, number);
}

std::optional<int> NumberInName(std::string_view name) {
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    name.remove_prefix(dash + 1);
    name = name.substr(0, name.find('-'));

    int number = 0;
    const char* end = name.data() + name.size();
    const auto parsed = std::from_chars(name.data(), end, number);
    // Parsing must use up the whole part: "crate-37x" stops at the x and gives none, as does the
    // empty part in "crate-".
    if (parsed.ec != std::errc{} || parsed.ptr != end) return std::nullopt;
    return number;
}
