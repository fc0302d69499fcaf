#pragma once

#include "engine/math/vector.h"

namespace engine {

/// The game measures the screen in reference pixels, from the lower left with y up. The window always shows
/// at least this many, and more along one axis when it has another shape: 1280x960 at 4:3, 1600x720 at 20:9.
inline constexpr Vec2 kReferenceScreen{1280, 720};

/// In reference pixels.
Vec2 ScreenSize();
/// Device pixels per reference pixel.
float ScreenScale();

glm::ivec2 DevicePixels();
void SetDevicePixels(glm::ivec2 size);

}  // namespace engine
