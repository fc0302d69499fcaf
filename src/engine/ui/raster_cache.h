#pragma once

// Private to the engine. Needs the window's context to be current.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/gl.h"
#include "engine/ui/bitmap.h"
#include "engine/ui/box.h"

namespace engine::ui {

/// A glyph or a sprite at one size in device pixels, ready to draw.
struct Raster {
    const gl::Texture* texture = nullptr;
    /// `min` belongs to the picture's lower left.
    Box uv;
    /// Zero when there is nothing to draw.
    Vec2 size{0};
    /// A glyph's upper left corner, seen from the pen.
    Vec2 corner{0};
    /// Nothing shows through inside the rim.
    bool opaque = false;
    /// Made for another size, so it needs smoothing.
    bool stretched = false;
};

/// Rasterises glyphs and sprites at the exact size at which they are shown, into one atlas. A picture too
/// large for that gets a texture of its own, a poster.
class RasterCache {
public:
    RasterCache();

    Raster Solid();
    Raster Glyph(char32_t code, int pixelSize, float spread);
    Raster Picture(const Sprite& sprite, glm::ivec2 size, int rim);
    /// `bitmap` is the sprite as rasterised for `size`.
    void AddPoster(const Sprite& sprite, glm::ivec2 size, Bitmap bitmap);

    /// Something did not fit since the last MakeRoom(), and was left out.
    bool Overflowed() const { return overflowed; }
    bool MostlyFull() const { return ShelvedHeight() > atlasSize.y * 3 / 4; }
    /// Empties the atlas, which voids every Raster. With `grow` it also doubles, up to a limit.
    void MakeRoom(bool grow);
    /// Frees the large pictures that this frame has not asked for.
    void DropUnusedPosters();
    void EndFrame() { ++frame; }

private:
    struct Key {
        /// A sprite's hash, or a character.
        std::size_t what;
        /// A sprite's size, or a glyph's pixel size and its spread, made negative.
        glm::ivec2 how;

        bool operator==(const Key&) const = default;
    };

    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return (key.what * 8191 + static_cast<std::size_t>(key.how.x)) * 8191 +
                   static_cast<std::size_t>(key.how.y);
        }
    };

    struct Shelf {
        int top;
        int height;
        int used;
    };

    struct Poster {
        gl::Texture texture;
        bool opaque;
        glm::ivec2 madeFor;
        /// The size last asked for, and the frame since which it has been.
        glm::ivec2 wanted;
        std::uint64_t wantedSince;
        std::uint64_t lastUsed;
    };

    int ShelvedHeight() const { return shelves.empty() ? 0 : shelves.back().top + shelves.back().height; }
    Raster Store(const Bitmap& bitmap);
    std::optional<glm::ivec2> Allot(glm::ivec2 size);
    Raster LargePicture(const Sprite& sprite, glm::ivec2 size);

    glm::ivec2 atlasSize;
    gl::Texture atlas;
    std::vector<Shelf> shelves;
    std::unordered_map<Key, Raster, KeyHash> rasters;
    std::unordered_map<std::size_t, Poster> posters;
    std::uint64_t frame = 0;
    bool overflowed = false;
};

}  // namespace engine::ui
