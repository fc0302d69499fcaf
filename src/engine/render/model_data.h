#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/math/bounds.h"
#include "engine/render/clip.h"
#include "engine/render/model.h"

namespace engine {

/// A rigid surface of flat, convex faces, in the model's space.
struct Mesh {
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec3 color;
        /// 0 is lit, 1 keeps its colour in any light.
        float glow;
        bool takesTint;
    };

    struct Face {
        /// The outward normal and offset: a point in front of the face gives a positive product.
        glm::vec4 plane;
        /// A run of `corners`, clockwise seen from the front.
        std::uint32_t firstCorner;
        std::uint32_t cornerCount;
    };

    /// An edge as one face knows it, with its vertices in that face's order.
    struct Side {
        std::uint32_t face = kNone;
        std::uint32_t from = 0;
        std::uint32_t to = 0;
    };

    enum class EdgeKind : std::uint8_t {
        Smooth,  ///< Shows only as part of the outline.
        Crease,  ///< The shade changes across it.
        Seam,    ///< The rim of a floor tile, which the next tile may share.
    };

    /// The second side has no face where the surface ends.
    struct Edge {
        std::array<Side, 2> sides;
        EdgeKind kind = EdgeKind::Smooth;
    };

    std::vector<Vertex> vertices;
    /// Indices into `vertices`.
    std::vector<std::uint32_t> corners;
    std::vector<Face> faces;
    std::vector<Edge> edges;
};

struct Model {
    struct Part {
        std::string name;
        /// An earlier part, or -1 for the root.
        int parent = -1;
        Vec3 pivot{0};
        Mesh mesh;
    };

    struct Shadow {
        /// Half the patch's size along x and z; zero for none.
        Vec2 radius{0};
        bool square = false;
    };

    /// The root comes first.
    std::vector<Part> parts;
    std::vector<Clip> clips;
    Shadow shadow;
    /// At rest.
    Bounds bounds;
};

}  // namespace engine
