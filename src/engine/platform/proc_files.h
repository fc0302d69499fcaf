#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The whole of a file of the system's, such as /proc/locks, which tells its size only by its end: none if
/// it cannot be read, or is longer than `limit` bytes, past which it is not what it should be.
std::optional<std::string> ReadProcFile(const std::string& path, std::size_t limit = std::size_t{8} << 20);

/// A whole number in `base`, as the system's files write them, and nothing else.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text, int base = 10) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

/// The first `most` words of a line, which spaces part.
std::vector<std::string_view> WordsOf(std::string_view line, std::size_t most);

/// The lines of a text, one after another: a line that it takes is gone from the text.
std::string_view NextLine(std::string_view& text);

}  // namespace engine
