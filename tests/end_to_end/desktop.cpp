/*
 * Runs a private X server, Xvfb, and works the game's window on it through xdotool. Commands
 * passed through On() find the display by its number, which the constructor reads from Xvfb's
 * output. The picture is read straight from the file in which Xvfb keeps its screen, so a click
 * can be followed by a wait for the pixels to change.
 */
#include "end_to_end/desktop.h"

#include <fstream>
#include <stdexcept>

namespace {

// Must agree with kSize, which sets the size of the screen.
constexpr glm::ivec2 kPixels{640, 360};
constexpr float kPixelsPerReferencePixel = 0.5f;
constexpr int kBytesPerPixel = 4;

/// From the upper left, as X counts.
glm::ivec2 PixelAt(engine::Vec2 place) {
    // Places count Y upwards and pixels count it downwards: (200, 100) becomes (100, 50) and then
    // (100, 310).
    const glm::ivec2 pixel(place * kPixelsPerReferencePixel);
    return {pixel.x, kPixels.y - pixel.y};
}

}  // namespace

// With -displayfd Xvfb picks a free display and writes its number to standard output, where the
// loop waits for a line of digits alone. -noreset keeps the server as it is when its last client
// leaves, as each xdotool run does. The frame buffer's folder is declared before the process, so
// it exists when Xvfb starts.
Desktop::Desktop()
    : xvfb({"Xvfb", "-displayfd", "1", "-noreset", "-fbdir", frameBuffer.Path(), "-screen", "0",
            std::string(kSize) + "x24"}) {
    // Its complaints about displays that are taken come before the number.
    while (display.empty() || display.find_first_not_of("0123456789") != std::string::npos)
        display = xvfb.AwaitLine("");
}

Desktop::~Desktop() {
    // Killed outright, it would leave its socket behind.
    xvfb.Terminate();
}

// `env` sets the variables for this one command and leaves the test's own environment alone.
std::vector<std::string> Desktop::On(const std::vector<std::string>& command) const {
    std::vector<std::string> words{"env", "DISPLAY=:" + display, "SDL_VIDEODRIVER=x11",
                                   "SDL_AUDIODRIVER=dummy"};
    words.insert(words.end(), command.begin(), command.end());
    return words;
}

void Desktop::Click(engine::Vec2 place) const {
    const glm::ivec2 pixel = PixelAt(place);
    Xdotool({"mousemove", std::to_string(pixel.x), std::to_string(pixel.y), "click", "1"});
}

void Desktop::ClickToReveal(engine::Vec2 place, engine::Vec2 revealed) const {
    // Taken before the click; a quick answer would otherwise already be in the picture, and the
    // wait would see no change.
    const std::string before = PixelsAround(revealed);
    Click(place);
    AwaitTruth("a click to show", [&] { return PixelsAround(revealed) != before; });
}

// Waits for xdotool to end, so calls take effect one after another, and a failure throws with its
// output.
void Desktop::Xdotool(std::vector<std::string> words) const {
    words.insert(words.begin(), "xdotool");
    ChildProcess xdotool(On(words));
    if (xdotool.AwaitExit() != 0) throw std::runtime_error("xdotool failed: " + xdotool.Output());
}

// Reads a strip of one row, 80 pixels or 320 bytes, centred on the place. For pixel (100, 310) it
// starts (310 - 360) * 640 + 100 - 40 = -31940 pixels from the end of the file, so what precedes
// the rows need not be parsed. The place should be at least 40 pixels from either side, or the
// strip runs into a neighbouring row.
std::string Desktop::PixelsAround(engine::Vec2 place) const {
    constexpr int kLength = 80;
    const glm::ivec2 pixel = PixelAt(place);
    // The file ends with the screen's rows, from the top down.
    const std::streamoff fromEnd = (pixel.y - kPixels.y) * kPixels.x + pixel.x - kLength / 2;
    std::ifstream screen(frameBuffer.Path() + "/Xvfb_screen0", std::ios::binary);
    std::string row(std::size_t{kLength} * kBytesPerPixel, 0);
    screen.seekg(fromEnd * kBytesPerPixel, std::ios::end).read(row.data(), std::ssize(row));
    return row;
}
