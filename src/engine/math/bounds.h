#pragma once

#include "engine/math/vector.h"

namespace engine {

/// A box along the world's axes.
struct Bounds {
    Vec3 min{0};
    Vec3 max{0};

    static Bounds Around(Vec3 center, Vec3 halfExtents) {
        return {center - halfExtents, center + halfExtents};
    }

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Bounds Grown(Vec3 margin) const { return {min - margin, max + margin}; }
    Bounds Joined(const Bounds& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }

    /// Boxes that only touch do not overlap.
    bool Overlaps(const Bounds& other) const {
        return min.x < other.max.x && max.x > other.min.x && min.y < other.max.y && max.y > other.min.y &&
               min.z < other.max.z && max.z > other.min.z;
    }
};

}  // namespace engine
