#pragma once

#include <vector>

#include "engine/render/particle_system.h"

class Role;

/// Steers the particles of its object onto a target, at their start speed.
class AttackEffect : public engine::Component {
public:
    std::vector<engine::Ref<Role>> linkRoleList;

    /// A particle dies once it is within `width` of the target.
    void SetTarget(engine::Object& newTarget, float width);

private:
    void Start() override;
    void FixedUpdate() override;

    engine::Ref<engine::Object> target;
    float targetWidth = 0;
    engine::Ref<engine::ParticleSystem> mParticleSystem;
};
