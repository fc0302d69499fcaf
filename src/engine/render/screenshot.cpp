/*
 * Copies the window's pixels out of OpenGL, top row first, and writes them as a PNG through
 * SDL_image.
 */
#include "engine/render/screenshot.h"

#include <memory>
#include <stdexcept>

#include <GLES3/gl3.h>
#include <SDL_image.h>

#include "engine/core/screen.h"

namespace engine {

Screenshot Screenshot::Take() {
    const glm::ivec2 size = DevicePixels();
    Screenshot shot{size.x, std::vector<glm::u8vec4>(size.x * size.y)};
    for (int row = 0; row < size.y; ++row) {
        // OpenGL counts rows from the bottom, so reading them one at a time turns the picture over
        // without a second buffer.
        glReadPixels(0, size.y - 1 - row, size.x, 1, GL_RGBA, GL_UNSIGNED_BYTE, &shot.pixels[row * size.x]);
    }
    // The window's alpha may be anything; the picture must be opaque.
    for (glm::u8vec4& pixel : shot.pixels) pixel.w = 255;
    return shot;
}

void Screenshot::SavePng(const std::string& file) const {
    const int height = static_cast<int>(pixels.size()) / width;
    // The surface borrows `pixels` rather than copying them, and saving only reads, which is why
    // the const_cast does no harm.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<glm::u8vec4*>(pixels.data()), width, height, 32,
                                           width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw std::runtime_error("cannot write " + file + ": " + SDL_GetError());
    }
}

}  // namespace engine
