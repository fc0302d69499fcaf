#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/bitmap.h"

namespace engine::ui {

/// The interface's typeface, with others that lend the characters it lacks, such as emoji or the letters of a
/// player's name, each asked in turn. The main one opens at first use and each other at its first need;
/// glyphs are read only as they are asked for, and no window is needed. A missing main font file throws; a
/// missing other one is passed over, so that what only it has is drawn as boxes.
class Font {
public:
    struct Glyph {
        /// White.
        Bitmap bitmap;
        /// Its upper left corner, seen from the pen with y up.
        glm::ivec2 corner{0};
    };

    /// Its fallbacks are the ones that the build found.
    static Font& Get();
    explicit Font(const std::vector<std::string>& fallbackFiles);
    ~Font();

    /// A character that no typeface has is drawn as the main one's box, but for those that Unicode says to
    /// show as nothing, such as joiners and variation selectors: they have no ink and no width.
    bool Has(char32_t code);
    /// As a share of the text size.
    float Advance(char32_t code);
    /// `spread` thickens every stroke by that many pixels on each side.
    Glyph Rasterise(char32_t code, int pixelSize, float spread);

private:
    class Face;

    struct Fallback {
        std::string file;
        /// Empty until first needed, and for good if it cannot be opened.
        std::unique_ptr<Face> face;
        bool tried = false;
    };

    /// The main typeface's, unless only a fallback has the character: then the first such.
    Face& FaceFor(char32_t code);

    std::unique_ptr<Face> primary;
    std::vector<Fallback> fallbacks;
    std::unordered_map<char32_t, float> advances;
};

}  // namespace engine::ui
