/*
 * Moves the practice character and places its bombs without sending anything to the server. Move
 * only sets a velocity, which Update applies frame by frame until the next Move changes it. Init
 * must come before DropBomb, which needs the scene and the bomb power.
 */
#include "match/characters/local_role.h"

#include <stdexcept>

#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "match/characters/model_points.h"
#include "match/characters/role_state.h"
#include "match/grid/grid.h"
#include "match/scene/single_scene.h"
#include "services/sound_manager.h"

LocalRole& LocalRole::Init(SingleScene& scene) {
    gScene = scene;
    pawnCfgRef = Global::Instance().PawnData.GetPawnCfg(protoPB::RTHuman);
    if (!pawnCfgRef) throw std::runtime_error("the character table has no RTHuman to practise with");
    speed = pawnCfgRef->speed().min();
    power = pawnCfgRef->power().min();
    dropCount = pawnCfgRef->dropcount().min();

    Self().SetPosition(Grid().GetPosition(0));
    defaultMesh = engine::Ref(Self().GetInChildren<engine::MeshRenderer>())->Self();
    ani = defaultMesh->Get<engine::Animator>();
    AddRayPoints(*defaultMesh);
    return *this;
}

void LocalRole::Move(EDirection drt) {
    curVelocity = Heading(drt) * speed;
    // Stop has no heading to look along, so the character keeps facing the way it last walked.
    if (IsGroundDirection(drt)) Self().SetRotation(Facing(drt));
    if (ani) ani->SetBool(RoleState::kIsMove, IsGroundDirection(drt));
}

void LocalRole::DropBomb() {
    const int gID = GetGID();
    TiledMapManager& map = *gScene->TiledMapMng;
    if (!IsOnMap(Self().Position()) || map.GetBomb(gID)) return;
    PlayUiSound(ESound::DropBomb);
    map.AddBomb(Bomb::Place(BombPrefab, gID).LocalInit(gID, power, map));
}

int LocalRole::GetGID() const {
    return Grid().GetGID(Self().Position());
}

void LocalRole::Update() {
    // Scaled by the frame time, so the pace does not depend on the frame rate: speed 3 over 0.02 s
    // moves 0.06 units.
    if (curVelocity != engine::Vec3{0})
        Self().SetPosition(Self().Position() + curVelocity * engine::DeltaTime());
}
