/*
 * Turns the camera's placement and lens into one matrix, and places world points on the screen
 * with it.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/screen.h"

namespace engine {

Camera* Camera::Main() {
    return AllShown().empty() ? nullptr : AllShown().front();
}

glm::mat4 Camera::WorldToClip() const {
    const Vec2 screen = ScreenSize();
    // The conjugate of a unit quaternion is its inverse. A point is translated first, then
    // rotated.
    const glm::mat4 view =
        glm::translate(glm::mat4_cast(glm::conjugate(Self().Rotation())), -Self().Position());
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), screen.x / screen.y, nearPlane, farPlane) * view;
}

Vec2 Camera::WorldToScreen(Vec3 point) const {
    // Keeps the division finite for a point level with the camera, where w is 0.
    constexpr float kLeastDepth = 1e-3f;
    const glm::vec4 clip = WorldToClip() * glm::vec4(point, 1);
    return (Vec2(clip) / std::max(std::abs(clip.w), kLeastDepth) + 1.0f) * 0.5f * ScreenSize();
}

}  // namespace engine
