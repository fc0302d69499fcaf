#pragma once

#include <cstdint>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/render/material.h"
#include "engine/render/model_data.h"
#include "engine/render/view.h"

namespace engine {

/// The frame's models as one stream of lit, projected faces. A software rasteriser pays for each triangle
/// that it is handed, so those that face away or are out of sight never get here.
///
/// Edges are smoothed by a fringe: a line one pixel wide just outside each outline and crease, which fades
/// with the distance from the true edge. That costs a tenth of multisampling or of a filter over the whole
/// picture.
class MeshBatch {
public:
    struct FaceVertex {
        glm::vec4 clip;
        glm::u8vec4 color;
    };

    struct FringeVertex {
        /// Clip space, already divided by w.
        Vec3 position;
        glm::u8vec4 color;
        /// Its product with (x, y, 1) in device pixels is the fringe's opacity there.
        Vec3 falloff;
    };

    void Clear();
    /// Keeps the fringes.
    void ClearFaces();
    void Add(const View& view, const Mesh& mesh, const glm::mat4& meshToWorld, const Material& material);

    std::vector<FaceVertex> vertices;
    /// Three to a triangle.
    std::vector<std::uint32_t> indices;
    /// Likewise, the triangles that reach out of clip space, and need clipping. A software rasteriser takes a
    /// far slower path for a whole draw that holds one, so these are drawn apart.
    std::vector<std::uint32_t> crossing;
    /// Two to a line, cut off where they leave clip space.
    std::vector<FringeVertex> fringes;

private:
    struct Instance;

    /// Returns whether the face is in sight.
    bool AddFace(const Instance& instance, const Mesh& mesh, const Mesh::Face& face);
    void AddFringes(const View& view, const Mesh& mesh, bool mirrored);
    void AddFringe(const View& view, const FaceVertex& from, const FaceVertex& to, bool seam);

    // Both describe the mesh that is being added.
    /// Where each vertex went in `vertices`, or Mesh::kNone.
    std::vector<std::uint32_t> emitted;
    /// How far the eye is in front of each face; zero for one that is not drawn.
    std::vector<float> facing;
};

}  // namespace engine
