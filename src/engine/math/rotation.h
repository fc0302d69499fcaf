#pragma once

#include <glm/ext/quaternion_float.hpp>

#include "engine/math/vector.h"

namespace engine {

using Quat = glm::quat;

inline constexpr Quat kNoRotation{1, 0, 0, 0};

Quat AxisAngle(Vec3 axis, float degrees);

/// Degrees about z, then x, then y. A positive x looks down.
Quat Euler(Vec3 degrees);

/// The inverse of Euler(): x in -90..90, y and z in -180..180.
Vec3 EulerAngles(Quat rotation);

/// A turn about the vertical axis: 0 faces +z and 90 faces +x.
inline Quat Yaw(float degrees) {
    return AxisAngle(kUp, degrees);
}

/// The rotation that faces along `forward` without rolling. A zero vector gives no rotation.
Quat LookRotation(Vec3 forward);

/// The shortest way between two rotations, with `t` limited to 0..1.
Quat Slerp(Quat from, Quat to, float t);

/// True when the two differ by less than about a fifth of a degree.
bool SameRotation(Quat a, Quat b);

}  // namespace engine
