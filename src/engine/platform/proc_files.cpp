/*
 * Reads a system file to its end and cuts text into lines and words. The pieces are views into the
 * caller's text, which must outlive them.
 */
#include "engine/platform/proc_files.h"

#include <algorithm>
#include <array>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

std::optional<std::string> ReadProcFile(const std::string& path, std::size_t limit) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0) return std::nullopt;
    std::string text;
    std::array<char, 16384> chunk{};
    ssize_t size = 0;
    // Stops soon after the limit is passed, so an endless file costs at most one chunk more. With
    // a limit of 16, 16 bytes pass and 17 fail.
    while ((size = read(file, chunk.data(), chunk.size())) > 0 && text.size() <= limit)
        text.append(chunk.data(), size);
    close(file);
    if (size < 0 || text.size() > limit) return std::nullopt;
    return text;
}

std::vector<std::string_view> WordsOf(std::string_view line, std::size_t most) {
    std::vector<std::string_view> words;
    while (words.size() < most) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        const std::size_t end = std::min(line.find(' '), line.size());
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return words;
}

std::string_view NextLine(std::string_view& text) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // The last line may lack a line break: "a\nb" gives "a", then "b", and leaves the text empty.
    text.remove_prefix(std::min(end + 1, text.size()));
    return line;
}

}  // namespace engine
