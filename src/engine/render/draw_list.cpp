#include "engine/render/draw_list.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/animator.h"

namespace engine {
namespace {

/// Clips may carry a model this many times its radius from its middle before culling goes wrong.
constexpr float kAnimatedReach = 2;

glm::mat4 MatrixOf(const Placement& placement) {
    glm::mat4 matrix = glm::mat4_cast(placement.rotation);
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= placement.scale[axis];
    matrix[3] = {placement.position, 1};
    return matrix;
}

glm::mat4 MatrixOf(const PartPose& pose, Vec3 pivot) {
    const Quat rotation = Euler(pose.turn);
    const Vec3 scale = 1.0f + pose.grow;
    return MatrixOf({pivot + pose.move - rotation * (scale * pivot), rotation, scale});
}

}  // namespace

void DrawList::FindModels(const View& view) {
    backdropApart = false;
    shadows.Clear();
    seen.clear();
    for (MeshRenderer* renderer : MeshRenderer::AllShown()) {
        const Model* model = renderer->GetModel();
        if (!model) continue;
        const Object& object = renderer->Self();
        if (renderer->castsShadow) shadows.AddShadow(view, model->shadow, object.InWorld());
        const Vec3 center = object.ToWorld(model->bounds.Center());
        const float radius = glm::length(model->bounds.Size() * object.Scale()) / 2;
        if (!view.Sees(center, model->clips.empty() ? radius : radius * kAnimatedReach)) continue;
        seen.push_back({view.DepthOf(center) + radius, renderer, model});
    }
    // Near things first, so that covered pixels are never shaded, and the widest last.
    std::sort(seen.begin(), seen.end(),
              [](const SeenModel& a, const SeenModel& b) { return a.depth < b.depth; });
}

void DrawList::AddBackdrop(const View& view) {
    meshes.Clear();
    backdropApart = !seen.empty();
    if (backdropApart) AddModel(view, *seen.back().renderer, *seen.back().model);
    backdropFringes = static_cast<std::ptrdiff_t>(meshes.fringes.size());
}

void DrawList::AddModels(const View& view) {
    if (std::exchange(backdropApart, false)) {
        meshes.ClearFaces();
        for (std::size_t i = 0; i + 1 < seen.size(); ++i) AddModel(view, *seen[i].renderer, *seen[i].model);
    } else {
        meshes.Clear();
        backdropFringes = 0;
        for (const SeenModel& entry : seen) AddModel(view, *entry.renderer, *entry.model);
    }
    // Fringes blend, so they go the other way: the backdrop's first, then from far to near.
    const auto others = meshes.fringes.begin() + backdropFringes;
    std::reverse(meshes.fringes.begin(), others);
    std::reverse(others, meshes.fringes.end());
}

void DrawList::AddModel(const View& view, const MeshRenderer& renderer, const Model& model) {
    const Animator* animator = model.clips.empty() ? nullptr : renderer.Self().Get<Animator>();
    if (animator) {
        pose.assign(model.parts.size(), {});
        animator->AddPose(model, pose);
    }
    partToWorld.clear();
    for (const Model::Part& part : model.parts) {
        glm::mat4 matrix = part.parent < 0 ? MatrixOf(renderer.Self().InWorld()) : partToWorld[part.parent];
        if (animator) matrix *= MatrixOf(pose[partToWorld.size()], part.pivot);
        partToWorld.push_back(matrix);
        meshes.Add(view, part.mesh, matrix, renderer.material);
    }
}

void DrawList::CollectEffects(const View& view) {
    effects.Clear();
    systems.assign(ParticleSystem::AllShown().begin(), ParticleSystem::AllShown().end());
    // Far ones first. Those at one depth go by x, or hiding another system could swap them and flicker.
    std::ranges::sort(systems, {}, [&](const ParticleSystem* system) {
        const Vec3 position = system->Self().Position();
        return std::pair(-view.DepthOf(position), position.x);
    });

    // Layer by layer across all systems, so that neighbouring copies of an effect merge into one.
    for (std::uint32_t layer = 0; !systems.empty(); ++layer) {
        std::erase_if(systems,
                      [layer](const ParticleSystem* system) { return system->emitters.size() <= layer; });
        for (const ParticleSystem* system : systems) {
            for (const Particle& particle : system->Particles()) {
                if (particle.emitter == layer) effects.AddParticle(view, particle, system->emitters[layer]);
            }
        }
    }
    for (const Trail* trail : Trail::AllShown()) effects.AddTrail(view, *trail);
}

}  // namespace engine
