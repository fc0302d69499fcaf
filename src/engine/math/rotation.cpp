#include "engine/math/rotation.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine {

Quat AxisAngle(Vec3 axis, float degrees) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

Quat Euler(Vec3 degrees) {
    return AxisAngle(kUp, degrees.y) * AxisAngle(kRight, degrees.x) * AxisAngle(kForward, degrees.z);
}

Vec3 EulerAngles(Quat rotation) {
    const Vec3 right = rotation * kRight;
    const Vec3 up = rotation * kUp;
    const Vec3 forward = rotation * kForward;
    const float level = std::hypot(forward.x, forward.z);
    const float pitch = std::atan2(-forward.y, level);

    // Looking straight up or down, yaw and roll turn about the same axis, and yaw takes it all.
    if (level < 1e-4f) return glm::degrees(Vec3(pitch, std::atan2(-right.z, right.x), 0));
    return glm::degrees(Vec3(pitch, std::atan2(forward.x, forward.z), std::atan2(right.y, up.y)));
}

Quat LookRotation(Vec3 forward) {
    if (Normalized(forward) == Vec3(0)) return kNoRotation;
    const float pitch = std::atan2(-forward.y, std::hypot(forward.x, forward.z));
    return Euler(glm::degrees(Vec3(pitch, std::atan2(forward.x, forward.z), 0)));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, Clamp01(t)));
}

bool SameRotation(Quat a, Quat b) {
    return std::abs(glm::dot(a, b)) > 1 - 2e-6f;
}

}  // namespace engine
