#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/sprite.h"

struct SDL_Surface;

namespace engine::ui {

/// In pixels.
inline constexpr int kLargestTextureSide = 4096;

/// Rows from the top down, with premultiplied alpha.
struct Bitmap {
    using Pixel = glm::u8vec4;

    Bitmap() = default;
    explicit Bitmap(glm::ivec2 size, Pixel fill = Pixel(0));
    /// Takes over a surface with straight alpha, without a copy where its layout allows. Null gives an empty
    /// bitmap.
    explicit Bitmap(SDL_Surface* taken);

    Pixel& At(int x, int y) { return pixels[Index(x, y)]; }
    const Pixel& At(int x, int y) const { return pixels[Index(x, y)]; }
    /// Whether nothing shows through, leaving aside a rim of that many pixels.
    bool OpaqueWithin(int rim) const;

    glm::ivec2 size{0};
    std::span<Pixel> pixels;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * size.x + x; }

    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };

    std::unique_ptr<SDL_Surface, FreeSurface> surface;
};

/// A faulty picture is logged and gives an empty bitmap.
Bitmap Rasterise(const Sprite& sprite, glm::ivec2 size);

}  // namespace engine::ui
