#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vector.h"

namespace engine::ui {

/// A vector picture: cheap to copy, and possibly null.
class Sprite {
public:
    struct Source {
        std::string path;
        std::string svg;
        /// The `width` and `height` of the root element, in reference pixels.
        Vec2 size;
        /// Its `data-border`: a rim of this width keeps its size while the middle stretches.
        float border;
        std::size_t hash;
    };

    Sprite() = default;
    explicit Sprite(std::shared_ptr<const Source> source) : source(std::move(source)) {}

    explicit operator bool() const { return source != nullptr; }
    const Source* operator->() const { return source.get(); }
    /// Empty for a null sprite.
    std::string_view Path() const { return source ? std::string_view(source->path) : std::string_view(); }
    bool operator==(const Sprite& other) const { return Path() == other.Path(); }

private:
    std::shared_ptr<const Source> source;
};

/// `path` has no extension: "Texture/UI/check". Null when there is no such picture.
Sprite LoadSprite(std::string_view path);

}  // namespace engine::ui
