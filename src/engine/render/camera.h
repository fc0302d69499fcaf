#pragma once

#include <glm/mat4x4.hpp>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/drawable.h"

namespace engine {

/// One sun and the sky. A face gets the ambient colour plus the share of the sun that it catches.
struct Lighting {
    /// Need not be a unit vector.
    Vec3 toSun{-0.38f, 0.8f, -0.46f};
    Color sun{0.5f, 0.43f, 0.27f, 1};
    Color ambient{0.64f, 0.67f, 0.77f, 1};
    /// The middle of the patch under a standing thing.
    Color shadow = Rgb(0x141E3C, 0.42f);
};

/// A perspective view along its object's forward direction that fills the window.
class Camera : public Drawable<Camera> {
public:
    /// Degrees from the bottom of the window to its top.
    float fieldOfView = 60;
    float nearPlane = 1;
    float farPlane = 300;
    Color background = Rgb(0x16213E);
    Lighting lighting;

    /// The shown camera, or null. A scene has one at most; without one only the interface is drawn.
    static Camera* Main();

    /// In reference pixels (see core/screen.h). A point behind the camera gives a finite, meaningless place.
    Vec2 WorldToScreen(Vec3 point) const;
    glm::mat4 WorldToClip() const;
};

}  // namespace engine
