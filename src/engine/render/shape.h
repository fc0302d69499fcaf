#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/math/vector.h"

namespace engine {

/// One convex piece of a model, as its line of text describes it.
struct Shape {
    enum class Kind { Box, Sphere, Dome, Cylinder, Cone, Quad, Disc };

    struct Corner {
        Vec3 position;
        Vec3 normal;
        Vec3 color;
    };
    using Polygon = std::vector<Corner>;

    Kind kind = Kind::Box;
    Vec3 size{1};
    int sides = 8;
    float bevel = 0;
    /// Leaves the lower and upright edges sharp.
    bool bevelTopOnly = false;
    /// The top's size along x and z as a share of the base's.
    Vec2 taper{1};
    bool faceted = false;

    Vec3 color{1};
    Vec3 baseColor{1};
    float glow = 0;
    bool takesTint = false;

    /// From the shape's own space, whose origin is its middle, to the model's.
    glm::mat4 placement{1};

    bool IsFlat() const { return kind == Kind::Quad || kind == Kind::Disc; }
    /// In the model's space, each clockwise seen from outside.
    std::vector<Polygon> Polygons() const;
};

/// The outward unit normal of a clockwise polygon, or zero when it has no area.
Vec3 NormalOf(const Shape::Polygon& polygon);

}  // namespace engine
