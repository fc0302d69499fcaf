#pragma once

#include <array>

#include "engine/render/camera.h"

namespace engine {

/// What one frame needs to know of the camera.
struct View {
    /// The GL viewport is this many windows wide and high, about the window's middle. Faces that cross the
    /// window's border then need no clipping, which is slow without a graphics card.
    static constexpr int kGuardBand = 3;

    explicit View(const Camera& camera);

    /// Whether any of the sphere may be in sight.
    bool Sees(Vec3 center, float radius) const;
    float DepthOf(Vec3 point) const { return glm::dot(point - eye, forward); }

    /// Clip space spans the guard band.
    glm::mat4 worldToClip;
    Vec3 eye;
    Vec3 right;
    Vec3 up;
    Vec3 forward;
    /// Of the window, in device pixels.
    Vec2 size;
    float nearPlane;
    /// The width that a device pixel covers at a depth of 1.
    float pixelWidth;
    /// With `toSun` of unit length.
    Lighting lighting;

private:
    /// The window's four borders, facing inward.
    std::array<glm::vec4, 4> borders;
};

}  // namespace engine
