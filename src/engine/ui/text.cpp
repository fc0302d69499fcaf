#include "engine/ui/text.h"

namespace engine::ui {

const TextLayout& Text::Layout(Vec2 room) const {
    // A rectangle that moves keeps its size only to within rounding.
    constexpr float kSameRoom = 0.05f;
    if (cache.text != text || cache.format != format || glm::distance(cache.room, room) > kSameRoom) {
        cache = {text, format, room, LayOutText(DecodeUtf8(text), format, room)};
    }
    return cache.layout;
}

}  // namespace engine::ui
