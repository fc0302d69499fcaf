/*
 * Applies the operations that the server sends back and sends out requests for new ones. Update
 * depends on the pawn: another player's character takes one queued operation per frame, moves
 * included, a pawn without a player also takes one, and the local player's character takes none.
 * RoleOperate picks the handler by type. Handlers that need a character look it up in the scene by
 * the operation's role id, so it need not be this component's owner.
 */
#include "match/characters/operation_component.h"

#include "engine/core/log.h"
#include "link/send.h"
#include "match/characters/move_component.h"
#include "match/characters/role.h"
#include "match/grid/grid.h"
#include "match/grid/tiled_map_manager.h"
#include "match/scene/game_scene.h"
#include "match/skills/skill_effect.h"
#include "match/triggers/trigger_manager.h"
#include "services/sound_manager.h"

OperationComponent& OperationComponent::Init(Pawn& p) {
    OpQueue = {};
    pawn = p;
    // IsPlayer reads the pawn's record, so that must be set before this call. With the owner left
    // empty, Update treats the pawn as no player's.
    if (p.IsPlayer()) owner = dynamic_cast<Role*>(&p);
    gameScene = p.MainScene();
    roleSize = p.GetRoleSize();
    operateDistance = roleSize.z * 2;
    return *this;
}

void OperationComponent::Update() {
    if (!owner) {
        tmpAIOpUpdate();
    } else if (!owner->IsLocalRole()) {
        ProxyRoleOpTick();
    }
}

void OperationComponent::ProxyRoleOpTick() {
    // Runs with an empty queue too, so that the smoothing goes on between reports.
    owner->GetMoveComp().ProxyMoveUpdate();
    if (!OpQueue.empty()) ApplyOldest();
}

void OperationComponent::tmpAIOpUpdate() {
    if (!OpQueue.empty()) ApplyOldest();
}

void OperationComponent::ApplyWaiting() {
    // The local character's queue is never filled.
    if (owner && owner->IsLocalRole()) return;
    while (!OpQueue.empty()) engine::LogExceptions([this] { ApplyOldest(); });
}

// TakeNext removes the operation before its bytes are decoded. One that throws is therefore
// already gone, and the loop in ApplyWaiting still comes to an end.
void OperationComponent::ApplyOldest() {
    const protoPB::OperatePackage operation = TakeNext();
    if (!owner) {
        if (operation.optype() == protoPB::UseProp) RoleOperate(operation);
        return;
    }
    // Each operation finds the character as the one before left it: the smoothing takes a move that was
    // handed over before another one can replace it. In a frame of its own this has already happened.
    owner->GetMoveComp().ProxyMoveUpdate();
    if (operation.optype() == protoPB::Move) {
        owner->ProxyMove(Decode<protoPB::OpMove>(operation.data()));
    } else {
        RoleOperate(operation);
    }
}

protoPB::OperatePackage OperationComponent::TakeNext() {
    protoPB::OperatePackage oldest = std::move(OpQueue.front());
    OpQueue.pop();
    return oldest;
}

void OperationComponent::RoleOperate(const protoPB::OperatePackage& opData) {
    switch (opData.optype()) {
        case protoPB::OnPropTrigger: return OpPropTrigger(opData);
        case protoPB::DropBomb: return OnDropBomb(opData);
        case protoPB::PickUpBuff: return OnPickBuffProp(opData);
        case protoPB::OpSkill: return OnOpSkill(opData);
        default: return;
    }
}

void OperationComponent::OpPropTrigger(const protoPB::OperatePackage& opData) {
    const int id = Decode<protoPB::OpPropTriggerRes>(opData.data()).proptriggerid();
    TriggerManager& triggers = gameScene->SceneTriggerMng();
    // No trap under this id means nothing to do, so a repeated report plays no second effect.
    if (PropTrigger* trap = triggers.GetPropTrigger(id)) {
        trap->PlayEffect();
        triggers.RemovePropTrigger(id);
    }
}

void OperationComponent::OnDropBomb(const protoPB::OperatePackage& opData) {
    const int cell = Decode<protoPB::OpDropBomb>(opData.data()).gid();
    const Role* role = gameScene->GetRole(opData.oprole());
    if (!role) return;
    // Checked before the sound and the placing, so a bad cell leaves nothing behind but the log
    // line.
    if (!Grid().IsInRange(cell)) return engine::LogError("bomb dropped off the map, on cell {}", cell);

    PlayUiSound(ESound::DropBomb);
    gameScene->TiledMapMng->AddBomb(Bomb::Place(role->BombPrefab, cell).Init(cell, role->Power()));
    role->GetMoveComp().CatchUpWithCell(cell);
}

void OperationComponent::OnPickBuffProp(const protoPB::OperatePackage& opData) {
    const auto pickup = Decode<protoPB::PickBombBuffPropRes>(opData.data());
    if (!pickup.success()) return;
    if (!pickup.has_propertys()) return engine::LogError("{} has no Propertys", pickup.GetTypeName());

    if (Role* role = gameScene->GetRole(opData.oprole())) role->ChangeBuff(pickup.propertys());
    // The cell is cleared even when the character is no longer in the scene. Only a failed or
    // incomplete pickup leaves its props there.
    gameScene->TiledMapMng->ClearNodeProps(pickup.gid());
}

void OperationComponent::OnOpSkill(const protoPB::OperatePackage& opData) {
    const Role* role = gameScene->GetRole(opData.oprole());
    if (!role || !role->SpellEffect) return engine::LogError("dont set skill");
    role->SpellEffect->DoEffect(opData.data());
}

void OperationComponent::Operate(protoPB::EOpType opType, protoPB::ETargetType targetType,
                                 int targetID) const {
    protoPB::OpTargetItem item;
    item.set_targettype(targetType);
    item.set_targetid(targetID);
    // A span of one over the local item. OperateRequest copies it into the message, so it need not
    // outlive this call.
    OperateRequest(opType, {&item, 1});
}

void OperationComponent::OperateRequest(protoPB::EOpType opType,
                                        std::span<const protoPB::OpTargetItem> items) const {
    protoPB::OpTarget request;
    request.mutable_items()->Add(items.begin(), items.end());
    request.set_x(pawn->Self().Position().x);
    // The ground is the x-z plane: a pawn at (3, 0.5, 7) is sent as x 3 and y 7, without its
    // height.
    request.set_y(pawn->Self().Position().z);
    SendOperation(opType, request);
}
