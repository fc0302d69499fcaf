#pragma once

#include <vector>

#include "engine/render/mesh_batch.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_batch.h"

namespace engine {

/// Everything that a camera sees, as streams that are ready to draw. It needs no GL context.
class DrawList {
public:
    /// Replaces `meshes` and `shadows`.
    void CollectModels(const View& view);
    /// Replaces `effects`.
    void CollectEffects(const View& view);

    MeshBatch meshes;
    SpriteBatch shadows;
    /// Particles and trails.
    SpriteBatch effects;

private:
    struct SeenModel {
        /// Of its farthest reach.
        float depth;
        const MeshRenderer* renderer;
        const Model* model;
    };

    void AddModel(const View& view, const MeshRenderer& renderer, const Model& model);

    // Kept between frames for their capacity.
    std::vector<SeenModel> seen;
    std::vector<PartPose> pose;
    std::vector<glm::mat4> partToWorld;
    std::vector<const ParticleSystem*> systems;
};

}  // namespace engine
