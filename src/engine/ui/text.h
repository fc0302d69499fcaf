#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

/// Plain text that stays inside its rectangle. Nothing in it is markup, and any bytes are safe.
class Text final : public Widget {
public:
    std::string text;
    Color color = kWhite;
    TextFormat format;
    bool bold = false;
    /// In reference pixels. The outline fades with `color`.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};

    /// Worked out again only when the text, its format or the room has changed.
    const TextLayout& Layout(Vec2 room) const;

private:
    struct Cache {
        std::string text;
        TextFormat format;
        Vec2 room{0};
        TextLayout layout;
    };

    mutable Cache cache;
};

}  // namespace engine::ui
