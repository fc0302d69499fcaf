#include "engine/ui/bitmap.h"

#include <memory>

#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine::ui {

bool Bitmap::OpaqueWithin(int rim) const {
    // The rasteriser's rounding leaves full coverage a step or two short of 255.
    constexpr int kOpaque = 252;
    for (int y = rim; y < size.y - rim; ++y) {
        for (int x = rim; x < size.x - rim; ++x) {
            if (At(x, y).a < kOpaque) return false;
        }
    }
    return true;
}

Bitmap TakeSurface(SDL_Surface* surface) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> owner(surface, SDL_FreeSurface);
    if (!surface) return {};
    Bitmap bitmap({surface->w, surface->h});
    const int pitch = surface->w * static_cast<int>(sizeof(Bitmap::Pixel));
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), pitch);
    for (Bitmap::Pixel& pixel : bitmap.pixels) {
        if (pixel.a < 255) pixel = Bitmap::Pixel(glm::ivec3(pixel) * int{pixel.a} / 255, pixel.a);
    }
    return bitmap;
}

Bitmap Rasterise(const Sprite& sprite, glm::ivec2 size) {
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(
        SDL_RWFromConstMem(sprite->svg.data(), static_cast<int>(sprite->svg.size())), SDL_RWclose);
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source.get(), size.x, size.y);
    if (!surface) LogError("sprite {} cannot be drawn: {}", sprite->path, IMG_GetError());
    return TakeSurface(surface);
}

}  // namespace engine::ui
