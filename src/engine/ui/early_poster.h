#pragma once

#include <future>

#include "engine/ui/bitmap.h"

namespace engine::ui {

/// A picture that is to cover the window, being rasterised on another thread while the window opens.
struct EarlyPoster {
    /// A null sprite starts nothing.
    EarlyPoster(const Sprite& sprite, Vec2 windowSize) : sprite(sprite) {
        if (!sprite) return;
        const Vec2 ratios = windowSize / sprite->size;
        size = glm::round(sprite->size * glm::max(ratios.x, ratios.y));
        bitmap = std::async(std::launch::async, Rasterise, sprite, glm::min(size, kLargestTextureSide));
    }

    Sprite sprite;
    glm::ivec2 size{0};
    std::future<Bitmap> bitmap;
};

}  // namespace engine::ui
