#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace engine::ui {
namespace {

/// Large enough for whole pixels to measure advances finely.
constexpr int kMeasuringSize = 512;

/// The smallest box around the pixels that show, as its first and its last pixel.
std::pair<glm::ivec2, glm::ivec2> InkOf(const Bitmap& bitmap) {
    glm::ivec2 first = bitmap.size;
    glm::ivec2 last(-1);
    for (int y = 0; y < bitmap.size.y; ++y) {
        for (int x = 0; x < bitmap.size.x; ++x) {
            if (bitmap.At(x, y).a == 0) continue;
            first = glm::min(first, {x, y});
            last = glm::max(last, {x, y});
        }
    }
    return {first, last};
}

/// One pixel of a disc.
struct Dab {
    glm::ivec2 offset;
    /// How far inside the rim it is, in 255ths of a pixel.
    int gain;
};

std::vector<Dab> Disc(float radius) {
    const int reach = static_cast<int>(std::ceil(radius));
    std::vector<Dab> dabs;
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) {
            const float slack = radius - glm::length(Vec2(x, y));
            if (slack > -1) dabs.push_back({{x, y}, static_cast<int>(slack * 255)});
        }
    }
    return dabs;
}

/// Whether the pixel and the four beside it are all fully inked.
bool DeepInStroke(const Bitmap& bitmap, int x, int y) {
    if (x == 0 || y == 0 || x == bitmap.size.x - 1 || y == bitmap.size.y - 1) return false;
    return std::min({bitmap.At(x, y).a, bitmap.At(x - 1, y).a, bitmap.At(x + 1, y).a, bitmap.At(x, y - 1).a,
                     bitmap.At(x, y + 1).a}) == 255;
}

/// Stamps a disc on each inked pixel. A pixel's coverage tells how far into it the stroke reaches, so the
/// edge moves out by exactly `spread` and stays smooth.
void Stamp(const Bitmap& source, Bitmap& target, glm::ivec2 shift, float spread) {
    const std::vector<Dab> disc = Disc(spread);
    // Deep in a stroke, the neighbours' discs cover all the rest.
    const std::vector<Dab> dot = Disc(0);
    for (int y = 0; y < source.size.y; ++y) {
        for (int x = 0; x < source.size.x; ++x) {
            const int ink = source.At(x, y).a;
            if (ink == 0) continue;
            for (const auto& [offset, gain] : DeepInStroke(source, x, y) ? dot : disc) {
                // Faint pixels gain less, or the fringe of a stroke would turn into a halo.
                const int cover = std::min(ink + (gain > 0 ? gain * std::min(ink, 64) / 64 : gain), 255);
                Bitmap::Pixel& pixel = target.At(x + offset.x + shift.x, y + offset.y + shift.y);
                if (cover > pixel.a) pixel = Bitmap::Pixel(cover);
            }
        }
    }
}

/// Whether Unicode says to show the character as nothing where it is not understood: joiners, variation
/// selectors, direction marks and the like. A typeface that lacks one would draw its box instead.
bool ShowsAsNothing(char32_t code) {
    constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    return std::ranges::any_of(
        kRanges, [code](const auto& range) { return code >= range.first && code <= range.second; });
}

/// The fallbacks that the build found, in the order to ask them.
std::vector<std::string> FallbackFiles() {
    std::vector<std::string> files;
    std::string_view list = TILEBANG_FALLBACK_FONT_FILES;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(':'), list.size());
        if (end > 0) files.emplace_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return files;
}

}  // namespace

/// One font file, opened twice, because changing a face's size empties its cache.
class Font::Face {
public:
    explicit Face(const std::string& file) {
        if (TTF_Init() != 0)
            throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
        measuring = TTF_OpenFont(file.c_str(), kMeasuringSize);
        drawing = TTF_OpenFont(file.c_str(), size);
        if (!measuring || !drawing) {
            const std::string error = "cannot open " + file + ": " + TTF_GetError();
            Close();
            throw std::runtime_error(error);
        }
        TTF_SetFontHinting(measuring, TTF_HINTING_NONE);
        TTF_SetFontHinting(drawing, TTF_HINTING_NONE);
    }
    ~Face() { Close(); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    bool Provides(char32_t code) const { return TTF_GlyphIsProvided32(measuring, code) != 0; }
    /// At the measuring size.
    TTF_Font* Measuring() const { return measuring; }

    TTF_Font* AtSize(int pixels) {
        if (std::exchange(size, pixels) != pixels) TTF_SetFontSize(drawing, pixels);
        return drawing;
    }

private:
    void Close() {
        TTF_CloseFont(measuring);
        TTF_CloseFont(drawing);
        TTF_Quit();
    }

    TTF_Font* measuring = nullptr;
    TTF_Font* drawing = nullptr;
    int size = kMeasuringSize;
};

Font::Font(const std::vector<std::string>& fallbackFiles)
    : primary(std::make_unique<Face>(TILEBANG_FONT_FILE)) {
    for (const std::string& file : fallbackFiles) fallbacks.push_back({.file = file});
}
Font::~Font() = default;

Font& Font::Get() {
    static Font font(FallbackFiles());
    return font;
}

Font::Face& Font::FaceFor(char32_t code) {
    if (primary->Provides(code)) return *primary;
    for (Fallback& fallback : fallbacks) {
        if (!std::exchange(fallback.tried, true)) {
            try {
                fallback.face = std::make_unique<Face>(fallback.file);
            } catch (const std::runtime_error& error) {
                LogError("{}; the characters that only it has are drawn as boxes", error.what());
            }
        }
        if (fallback.face && fallback.face->Provides(code)) return *fallback.face;
    }
    return *primary;
}

bool Font::Has(char32_t code) {
    return ShowsAsNothing(code) || FaceFor(code).Provides(code);
}

float Font::Advance(char32_t code) {
    const auto [entry, isNew] = advances.try_emplace(code);
    if (isNew && !ShowsAsNothing(code)) {
        int advance = 0;
        TTF_GlyphMetrics32(FaceFor(code).Measuring(), code, nullptr, nullptr, nullptr, nullptr, &advance);
        entry->second = static_cast<float>(advance) / kMeasuringSize;
    }
    return entry->second;
}

Font::Glyph Font::Rasterise(char32_t code, int pixelSize, float spread) {
    if (ShowsAsNothing(code)) return {};
    TTF_Font* font = FaceFor(code).AtSize(pixelSize);
    const Bitmap cell(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}));
    const auto [first, last] = InkOf(cell);
    if (last.x < 0) return {};

    // The cell starts at the pen and the font's ascent, unless the glyph sticks out beyond them.
    int left = 0;
    int top = 0;
    TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
    const glm::ivec2 cellCorner{std::min(left, 0), std::max(top, TTF_FontAscent(font))};

    const int rim = static_cast<int>(std::ceil(spread));
    const glm::ivec2 start = first - rim;
    Glyph glyph{Bitmap(last - first + 1 + 2 * rim), cellCorner + glm::ivec2(start.x, -start.y)};
    Stamp(cell, glyph.bitmap, -start, spread);
    return glyph;
}

}  // namespace engine::ui
