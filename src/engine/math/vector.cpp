#include "engine/math/vector.h"

#include <algorithm>
#include <cmath>

#include "engine/math/rotation.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

}  // namespace

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    const float angle = Angle(from, to);
    if (t >= 1 || angle < 0.01f) return Lerp(from, to, t);

    // Opposite vectors leave the axis open; any at a right angle to them will do.
    const Vec3 start = Normalized(from);
    Vec3 axis = Normalized(glm::cross(start, Normalized(to)));
    if (axis == Vec3(0)) axis = Normalized(glm::cross(start, std::abs(start.y) < 0.9f ? kUp : kRight));
    return AxisAngle(axis, angle * Clamp01(t)) * start * Lerp(glm::length(from), glm::length(to), t);
}

Vec3 Normalized(Vec3 v) {
    const float length = glm::length(v);
    return length > kTiny && std::isfinite(length) ? v / length : Vec3(0);
}

float Angle(Vec3 a, Vec3 b) {
    a = Normalized(a);
    b = Normalized(b);
    if (a == Vec3(0) || b == Vec3(0)) return 0;
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 SmoothDamp(Vec3 current, Vec3 goal, Vec3& velocity, float smoothTime, float deltaTime) {
    // The spring's closed form, which is stable for any step.
    const float stiffness = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-stiffness * deltaTime);
    const Vec3 offset = current - goal;
    const Vec3 pull = (velocity + stiffness * offset) * deltaTime;
    velocity = (velocity - stiffness * pull) * decay;
    return goal + (offset + pull) * decay;
}

}  // namespace engine
