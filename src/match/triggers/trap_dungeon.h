#pragma once

#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "match/triggers/trigger.h"

/// A trapdoor. Its object carries an animator with the bool "IsOpen", and the sound of opening.
class TrapDungeon : public Trigger {
public:
    engine::Ref<engine::BoxCollider> boxCollider;

    using Trigger::DoTriggerEffect;
    void DoTriggerEffect(int state) override;

private:
    void Start() override;

    engine::Ref<engine::Animator> ani;
};
