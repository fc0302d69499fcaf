/*
 * Turns a trap marker until death or rescue removes it, with an effect one unit above where it
 * stood at Init.
 */
#include "match/characters/red_cross.h"

#include "match/characters/role.h"

void RedCross::Init(Role& role) {
    owner = role;
    role.RedCrossIns = this;
    RepeatTimer("Rotaion", 1, 0.1f, [this] { Rotaion(); });
    effectPos = (defaultMeshTran ? *defaultMeshTran : Self()).Position() + engine::kUp;
}

void RedCross::Rotaion() {
    if (defaultMeshTran)
        defaultMeshTran->SetRotation(engine::Yaw(rotationSpeed) * defaultMeshTran->Rotation());
}

void RedCross::LeaveWith(const engine::Template& effect) {
    if (effect) effect.Instantiate(effectPos);
    // The character may already point to a newer marker, which must stay.
    if (owner && owner->RedCrossIns == this) owner->RedCrossIns = nullptr;
    Self().Destroy();
}
