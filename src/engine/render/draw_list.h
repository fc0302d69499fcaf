#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/mesh_batch.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_batch.h"

namespace engine {

/// Everything that a camera sees, as streams that are ready to draw. It needs no GL context.
class DrawList {
public:
    /// Replaces `shadows`, and finds the models in sight, for AddBackdrop() and AddModels().
    void FindModels(const View& view);
    /// Replaces `meshes` with the widest model in sight, which mostly is the ground. Optional.
    void AddBackdrop(const View& view);
    /// Replaces `meshes` with the other models in sight, or with all of them if AddBackdrop() was not called,
    /// and adds to the fringes of the backdrop.
    void AddModels(const View& view);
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
    /// How many of `meshes.fringes` the backdrop has.
    std::ptrdiff_t backdropFringes = 0;
    bool backdropApart = false;
};

}  // namespace engine
