#pragma once

#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/math/vector.h"
#include "engine/render/particle_system.h"

/// The pictures of particles, shadows and trails, in one texture. They are computed, not loaded.
namespace engine::atlas {

/// A ParticleLook is the picture of the same number.
enum class Picture { RoundShadow = static_cast<int>(ParticleLook::Tile) + 1, SquareShadow, Ribbon };

inline constexpr int kCellSize = 96;
inline constexpr int kColumns = 4;
inline constexpr glm::ivec2 kSize{kCellSize * kColumns, kCellSize * 3};

/// The texture coordinates of `point`, which runs from -1 to 1 across the picture.
inline Vec2 Coordinates(Picture picture, Vec2 point) {
    const glm::ivec2 cell{static_cast<int>(picture) % kColumns, static_cast<int>(picture) / kColumns};
    return (Vec2(cell * kCellSize) + 0.5f + (point + 1.0f) * ((kCellSize - 1) * 0.5f)) / Vec2(kSize);
}

/// Grey pixels with premultiplied alpha, row by row from the bottom.
std::vector<glm::u8vec4> Paint();

}  // namespace engine::atlas
