#pragma once

#include <array>
#include <cstdint>

#include "engine/math/rotation.h"

/// Up is the world's +z and Right its +x. Messages carry these numbers.
enum class EDirection : std::int32_t { Stop, Up, Down, Left, Right };

inline constexpr std::array kGroundDirections{EDirection::Up, EDirection::Down, EDirection::Left,
                                              EDirection::Right};

/// The unit vector along `drt`. Zero for Stop, and for a number that is no direction.
constexpr engine::Vec3 Heading(EDirection drt) {
    switch (drt) {
        case EDirection::Up: return {0, 0, 1};
        case EDirection::Down: return {0, 0, -1};
        case EDirection::Left: return {-1, 0, 0};
        case EDirection::Right: return {1, 0, 0};
        default: return {0, 0, 0};
    }
}

inline bool IsGroundDirection(EDirection drt) {
    return Heading(drt) != engine::Vec3(0);
}

/// The rotation of a character that faces along a ground direction.
inline engine::Quat Facing(EDirection drt) {
    return engine::LookRotation(Heading(drt));
}
