/*
 * Converts the screen dump of a virtual X server to a PNG. SaveScreenFile reads the whole file,
 * checks the sizes that HeaderWord finds in it, and only then copies the pixels.
 */
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "bench/client/scenarios.h"
#include "engine/render/screenshot.h"

namespace bench {
namespace {

/// The header of an X window dump counts in 32-bit words, most significant byte first.
std::uint32_t HeaderWord(const std::string& file, int index) {
    // Word 4, for example, takes up bytes 16 to 19.
    const auto at = static_cast<std::size_t>(index) * 4;
    if (file.size() < at + 4) throw std::runtime_error("the screen file is cut short");
    std::uint32_t word = 0;
    // Without the cast a byte of 0x80 or more could be sign-extended and overwrite the bytes
    // before it. The bytes 00 00 05 00 give 1280.
    for (std::size_t i = 0; i < 4; ++i) word = word << 8 | static_cast<unsigned char>(file[at + i]);
    return word;
}

}  // namespace

void SaveScreenFile(const std::string& screenFile, const std::string& png) {
    std::ifstream in(screenFile, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    const std::uint32_t width = HeaderWord(file, 4);
    const std::uint32_t height = HeaderWord(file, 5);
    const std::uint32_t bitsPerPixel = HeaderWord(file, 11);
    const std::uint32_t bytesPerLine = HeaderWord(file, 12);
    if (bitsPerPixel != 32 || width == 0 || width > 8192 || height > 8192 || bytesPerLine < width * 4 ||
        file.size() < std::size_t{height} * bytesPerLine)
        throw std::runtime_error("not a 24-bit screen of a virtual X server: " + screenFile);

    // The rows end the file, each pixel blue, green, red and a spare byte.
    engine::Screenshot shot{static_cast<int>(width), {}};
    // Counting back from the end skips the header and what follows it, whatever their length.
    const std::size_t first = file.size() - std::size_t{height} * bytesPerLine;
    for (std::size_t row = 0; row < height; ++row) {
        for (std::size_t column = 0; column < width; ++column) {
            // Rows are bytesPerLine apart, which may be more than width * 4.
            const char* pixel = &file[first + row * bytesPerLine + column * 4];
            shot.pixels.emplace_back(pixel[2], pixel[1], pixel[0], 255);
        }
    }
    shot.SavePng(png);
}

}  // namespace bench
