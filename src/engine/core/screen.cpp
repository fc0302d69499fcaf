#include "engine/core/screen.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

Vec2 ScreenSize() {
    return Vec2(DevicePixels()) / ScreenScale();
}

float ScreenScale() {
    const Vec2 scale = Vec2(DevicePixels()) / kReferenceScreen;
    return std::min(scale.x, scale.y);
}

glm::ivec2 DevicePixels() {
    return World::Get().devicePixels;
}

void SetDevicePixels(glm::ivec2 size) {
    World::Get().devicePixels = glm::max(size, 1);
}

}  // namespace engine
