#pragma once

#include "engine/core/template.h"

class Role;

/// The marker that stands where a blast trapped a character.
class RedCross : public engine::Component {
public:
    engine::Ref<engine::Object> defaultMeshTran;
    /// Each effect ends itself.
    engine::Template deadEffectPrefab;
    engine::Template reliveEffectPrefab;

    void Init(Role& role);
    void DeadEffect() { LeaveWith(deadEffectPrefab); }
    void ReliveEffect() { LeaveWith(reliveEffectPrefab); }

private:
    /// Degrees per step.
    static constexpr float rotationSpeed = 9;

    void Rotaion();
    void LeaveWith(const engine::Template& effect);

    engine::Ref<Role> owner;
    engine::Vec3 effectPos{0};
};
