/*
 * Sets up and takes down what actors have in common. Init stores the record, scene and team first
 * and then builds the operations, buff and label on top of them, while Destroy copes with a label
 * that was never made.
 */
#include "match/characters/pawn.h"

#include "data/global.h"
#include "match/characters/operation_component.h"
#include "match/characters/role_top.h"
#include "match/characters/role_walk_sound_comp.h"
#include "match/scene/game_scene.h"
#include "match/skills/buffer_component.h"

Pawn::Pawn() = default;
// Defined here, where BufferComponent is a complete type, which its unique_ptr needs to delete it.
Pawn::~Pawn() = default;

void Pawn::Init(GameScene& gs, engine::Vec3 initPos, protoPB::ERoleType rType, int t) {
    TargetInit();
    if (const auto* record = Global::Instance().PawnData.GetPawnCfg(rType)) PawnCfgRef = record;
    gameScene = gs;
    team = t;
    Self().SetPosition(initPos);

    // Reads the record through IsPlayer and the scene through MainScene, so both must be set by
    // now.
    OpComp = Self().Add<OperationComponent>().Init(*this);
    bufferComp = std::make_unique<BufferComponent>(*this);
    roleTop = roleTopPrefab.Instantiate(initPos).Require<RoleTop>();
    roleTop->Init(*this, roleSize);
    if (WalkSoundComp) WalkSoundComp->Init(*this);
}

void Pawn::Destroy() {
    for (engine::Object* part : {roleTop ? &roleTop->Self() : nullptr, &Self()}) {
        if (!part) continue;
        part->SetActive(false);
        part->Destroy();
    }
}
