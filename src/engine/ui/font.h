#pragma once

#include <memory>
#include <unordered_map>

#include "engine/ui/bitmap.h"

namespace engine::ui {

/// The interface's one typeface. It opens at first use, reads glyphs only as they are asked for, and needs no
/// window. A missing font file throws.
class Font {
public:
    struct Glyph {
        /// White.
        Bitmap bitmap;
        /// Its upper left corner, seen from the pen with y up.
        glm::ivec2 corner{0};
    };

    static Font& Get();
    ~Font();

    /// A character that the font lacks is drawn as a box.
    bool Has(char32_t code);
    /// As a share of the text size.
    float Advance(char32_t code);
    /// `spread` thickens every stroke by that many pixels on each side.
    Glyph Rasterise(char32_t code, int pixelSize, float spread);

private:
    class Face;

    Font();

    /// Two, because changing a face's size empties its cache.
    std::unique_ptr<Face> measuring;
    std::unique_ptr<Face> drawing;
    std::unordered_map<char32_t, float> advances;
};

}  // namespace engine::ui
