/*
 * Holds pixels in an SDL surface, either filled with one colour or drawn from a sprite's SVG.
 * Construction from a surface brings the pixels to a single layout, RGBA without gaps between
 * rows, and premultiplies them.
 */
#include "engine/ui/bitmap.h"

#include <algorithm>
#include <new>

#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine::ui {

Bitmap::Bitmap(glm::ivec2 size, Pixel fill)
    : Bitmap(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32)) {
    if (!surface) throw std::bad_alloc();
    // Comes after the other constructor has premultiplied, so `fill` is stored as given and must
    // be premultiplied already.
    std::ranges::fill(pixels, fill);
}

Bitmap::Bitmap(SDL_Surface* taken) : surface(taken) {
    const bool otherLayout = taken && (taken->format->format != SDL_PIXELFORMAT_RGBA32 ||
                                       taken->pitch != taken->w * static_cast<int>(sizeof(Pixel)));
    // The conversion reads `taken` before reset() frees it. If it fails, the bitmap stays empty.
    if (otherLayout) surface.reset(SDL_ConvertSurfaceFormat(taken, SDL_PIXELFORMAT_RGBA32, 0));
    if (!surface) return;

    size = {surface->w, surface->h};
    pixels = {static_cast<Pixel*>(surface->pixels), Index(0, size.y)};
    for (Pixel& pixel : pixels) {
        // Rounds down: 200 at alpha 128 becomes 100.
        if (pixel.a < 255) pixel = Pixel(glm::uvec3(pixel) * unsigned{pixel.a} / 255U, pixel.a);
    }
}

void Bitmap::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

bool Bitmap::OpaqueWithin(int rim) const {
    // The rasteriser's rounding leaves full coverage a step or two short of 255.
    constexpr int kOpaque = 252;
    // A rim that leaves no pixels to look at gives true, as does an empty bitmap.
    for (int y = rim; y < size.y - rim; ++y) {
        for (int x = rim; x < size.x - rim; ++x) {
            if (At(x, y).a < kOpaque) return false;
        }
    }
    return true;
}

Bitmap Rasterise(const Sprite& sprite, glm::ivec2 size) {
    // Reads the sprite's bytes in place; the loader leaves closing the source to this pointer.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(
        SDL_RWFromConstMem(sprite->svg.data(), static_cast<int>(sprite->svg.size())), SDL_RWclose);
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source.get(), size.x, size.y);
    if (!surface) LogError("sprite {} cannot be drawn: {}", sprite->path, IMG_GetError());
    return Bitmap(surface);
}

}  // namespace engine::ui
