#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

// Space is left-handed.
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// Limits `t` to 0..1. Not-a-number becomes 0.
constexpr float Clamp01(float t) {
    return t >= 1 ? 1 : (t > 0 ? t : 0);
}

/// Linear blend with `t` limited to 0..1. The ends are met exactly.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return t >= 1 ? to : from + (to - from) * Clamp01(t);
}

/// Turns the direction at an even rate and blends the length linearly, with `t` limited to 0..1.
Vec3 Slerp(Vec3 from, Vec3 to, float t);

/// The unit vector along `v`, or zero when `v` has no direction.
Vec3 Normalized(Vec3 v);

/// In degrees, 0 to 180. It is 0 when either vector is zero.
float Angle(Vec3 a, Vec3 b);

bool IsFinite(Vec3 v);

/// One step of a critically damped spring that closes in on `goal` in about `smoothTime` seconds.
/// The caller keeps `velocity` between steps.
Vec3 SmoothDamp(Vec3 current, Vec3 goal, Vec3& velocity, float smoothTime, float deltaTime);

}  // namespace engine
