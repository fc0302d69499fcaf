/*
 * Keeps rasters by key in an atlas packed in horizontal shelves, and larger pictures as posters
 * with textures of their own. The first request for a key rasterises it, and Store asks Allot for
 * a place. When there is none, an empty Raster stays under that key, so the caller must use
 * MakeRoom and request everything again. The frame counter times the redrawing of posters and
 * marks those in use, so DropUnusedPosters has to run before EndFrame.
 */
#include "engine/ui/raster_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace engine::ui {
namespace {

// In device pixels.
constexpr int kFirstAtlasSide = 1024;
constexpr int kLargestInAtlas = 640;
constexpr int kShelfStep = 8;

constexpr float kSpreadStepsPerPixel = 8;
/// While the window is being resized, a large picture is stretched until its size has held this long.
constexpr std::uint64_t kSettlingFrames = 12;

/// A clear pixel all round keeps neighbours from bleeding into a turned picture.
Bitmap WithClearRim(const Bitmap& bitmap) {
    // A 10 by 4 bitmap becomes 12 by 6, with its first pixel at (1, 1).
    Bitmap padded(bitmap.size + 2);
    for (int y = 0; y < bitmap.size.y; ++y) {
        std::copy_n(&bitmap.At(0, y), bitmap.size.x, &padded.At(1, y + 1));
    }
    return padded;
}

}  // namespace

RasterCache::RasterCache() : atlasSize(kFirstAtlasSide), atlas(atlasSize, GL_RGBA8) {}

Raster RasterCache::Solid() {
    // Picture() refuses sizes below 1, so no picture can share this key of zeros.
    const auto [entry, isNew] = rasters.try_emplace(Key{});
    if (isNew) {
        Raster& solid = entry->second;
        solid = Store(Bitmap(glm::ivec2(3), Bitmap::Pixel(255)));
        // Both corners sit at the centre of the middle pixel, so even smoothing does not reach the
        // clear rim.
        solid.uv = {solid.uv.Center(), solid.uv.Center()};
        solid.opaque = true;
    }
    return entry->second;
}

Raster RasterCache::Glyph(char32_t code, int pixelSize, float spread) {
    // Nearly equal spreads share a raster: 0.3 gives round(2.4) = 2 steps, and the glyph is made
    // with 0.25.
    const float steps = std::round(spread * kSpreadStepsPerPixel);
    // The second number is zero or negative, while a picture's is at least 1, so the two kinds
    // cannot clash.
    const auto [entry, isNew] = rasters.try_emplace({code, {pixelSize, -static_cast<int>(steps)}});
    if (isNew) {
        const Font::Glyph glyph = Font::Get().Rasterise(code, pixelSize, steps / kSpreadStepsPerPixel);
        entry->second = Store(glyph.bitmap);
        entry->second.corner = glyph.corner;
    }
    return entry->second;
}

Raster RasterCache::Picture(const Sprite& sprite, glm::ivec2 size, int rim) {
    if (size.x < 1 || size.y < 1) return {};
    if (std::max(size.x, size.y) > kLargestInAtlas) return LargePicture(sprite, size);
    const auto [entry, isNew] = rasters.try_emplace({sprite->hash, size});
    if (isNew) {
        const Bitmap bitmap = Rasterise(sprite, size);
        entry->second = Store(bitmap);
        entry->second.opaque = bitmap.OpaqueWithin(rim);
    }
    return entry->second;
}

Raster RasterCache::LargePicture(const Sprite& sprite, glm::ivec2 size) {
    const auto found = posters.find(sprite->hash);
    // The exchange notes the new size on every request, and each change restarts the wait.
    if (found != posters.end() && std::exchange(found->second.wanted, size) != size) {
        found->second.wantedSince = frame;
    }
    // A first request is served at once. Later, a size wanted since frame 100 is rasterised from
    // frame 112 on, and until then the old texture is stretched.
    if (found == posters.end() ||
        (found->second.madeFor != size && frame >= found->second.wantedSince + kSettlingFrames)) {
        // Only the bitmap is capped. The poster records the size asked for, or the check above
        // would keep finding a mismatch.
        AddPoster(sprite, size, Rasterise(sprite, glm::min(size, kLargestTextureSide)));
    }
    Poster& poster = posters.at(sprite->hash);
    poster.lastUsed = frame;
    return {.texture = &poster.texture,
            .uv = {{0, 1}, {1, 0}},
            .size = size,
            .opaque = poster.opaque,
            .stretched = poster.madeFor != size};
}

void RasterCache::AddPoster(const Sprite& sprite, glm::ivec2 size, Bitmap bitmap) {
    // One pixel gives the texture a valid size, and the stored poster prevents a new attempt on
    // every request.
    if (bitmap.pixels.empty()) bitmap = Bitmap(glm::ivec2(1));
    // The last row and column may be covered only in part.
    Poster poster{gl::Texture(bitmap.size, GL_RGBA8), bitmap.OpaqueWithin(2), size, size, frame, frame};
    poster.texture.Write({0, 0}, bitmap.size, GL_RGBA, bitmap.pixels.data());
    posters.insert_or_assign(sprite->hash, std::move(poster));
}

Raster RasterCache::Store(const Bitmap& bitmap) {
    // Nothing to draw is not an overflow. The empty Raster is kept, and the batch skips it for its
    // null texture.
    if (bitmap.pixels.empty()) return {};
    const Bitmap padded = WithClearRim(bitmap);
    const auto place = Allot(padded.size);
    if (!place) {
        overflowed = true;
        return {};
    }
    atlas.Write(*place, padded.size, GL_RGBA, padded.pixels.data());
    // Adding 1 steps over the rim, and v is swapped because rows run downwards. A 10 by 4 bitmap
    // placed at (0, 0) spans texels 1 to 11 across, and 5 to 1 from bottom to top.
    const Vec2 first = Vec2(*place + 1) / Vec2(atlasSize);
    const Vec2 last = Vec2(*place + 1 + bitmap.size) / Vec2(atlasSize);
    return {.texture = &atlas, .uv = {{first.x, last.y}, {last.x, first.y}}, .size = bitmap.size};
}

std::optional<glm::ivec2> RasterCache::Allot(glm::ivec2 size) {
    // Rounding up, as from 17 to 24, lets similar heights share a shelf.
    const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
    Shelf* lowest = nullptr;
    for (Shelf& shelf : shelves) {
        const bool fits = shelf.height >= height && shelf.used + size.x <= atlasSize.x;
        if (fits && (!lowest || shelf.height < lowest->height)) lowest = &shelf;
    }
    // A shelf that is much too tall is the last resort.
    const bool snug = lowest && lowest->height <= height + height / 3;
    // For a height of 24, a shelf of up to 32 is snug. A taller one is used only if no new shelf
    // fits.
    if (!snug && ShelvedHeight() + height <= atlasSize.y && size.x <= atlasSize.x) {
        shelves.push_back({ShelvedHeight(), height, 0});
        lowest = &shelves.back();
    }
    if (!lowest) return std::nullopt;
    return glm::ivec2(std::exchange(lowest->used, lowest->used + size.x), lowest->top);
}

void RasterCache::MakeRoom(bool grow) {
    // The height doubles first and the width then catches up, so the width is the last to reach
    // the limit and is the only one to check.
    if (grow && atlasSize.x < kLargestTextureSide) {
        (atlasSize.x < atlasSize.y ? atlasSize.x : atlasSize.y) *= 2;
        atlas = gl::Texture(atlasSize, GL_RGBA8);
    }
    // Rasters point at places on the shelves, so both must go together. Old pixels may stay, as
    // each new bitmap overwrites its whole place, rim included.
    shelves.clear();
    rasters.clear();
    overflowed = false;
}

void RasterCache::DropUnusedPosters() {
    std::erase_if(posters, [this](const auto& entry) { return entry.second.lastUsed != frame; });
}

}  // namespace engine::ui
