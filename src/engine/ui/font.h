#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/bitmap.h"

namespace engine::ui {

/// The interface's typeface, with a second one that lends the characters it lacks, such as emoji. The main
/// one opens at first use and the second at its first need; glyphs are read only as they are asked for, and
/// no window is needed. A missing main font file throws; without the second, its characters are drawn as
/// boxes.
class Font {
public:
    struct Glyph {
        /// White.
        Bitmap bitmap;
        /// Its upper left corner, seen from the pen with y up.
        glm::ivec2 corner{0};
    };

    /// Its fallback is the one that the build found.
    static Font& Get();
    explicit Font(std::string fallbackFile);
    ~Font();

    /// A character that neither typeface has is drawn as the main one's box.
    bool Has(char32_t code);
    /// As a share of the text size.
    float Advance(char32_t code);
    /// `spread` thickens every stroke by that many pixels on each side.
    Glyph Rasterise(char32_t code, int pixelSize, float spread);

private:
    class Face;

    /// The main typeface's, unless only the fallback has the character.
    Face& FaceFor(char32_t code);

    std::unique_ptr<Face> primary;
    std::string fallbackFile;
    /// Empty until first needed, and for good if it cannot be opened.
    std::unique_ptr<Face> fallback;
    bool fallbackTried = false;
    std::unordered_map<char32_t, float> advances;
};

}  // namespace engine::ui
