#pragma once

#include <cstdint>
#include <queue>
#include <span>

#include "engine/core/object.h"
#include "match/characters/direction.h"
#include "proto/protoPB.pb.h"

class GameScene;
class Pawn;
class Role;

/// One targeted operation, as plain values.
struct NormalOpPkg {
    protoPB::ETargetType targetType = protoPB::TargetNone;
    std::int32_t targetID = 0;
    std::uint8_t opRoleID = 0;
    float opX = 0;
    float opY = 0;
    EDirection drt = EDirection::Stop;
};

/// Where a character's operations take effect once the server has sent them back.
class OperationComponent : public engine::Component {
public:
    /// Another player's operations, applied one per frame. The local player's never wait.
    std::queue<protoPB::OperatePackage> OpQueue;

    OperationComponent& Init(Pawn& p);

    /// Applies any operation but a move. Bad bytes throw DecodeError.
    void RoleOperate(const protoPB::OperatePackage& opData);
    /// Applies the whole queue now, in order, for an event that must not overtake it. Nothing else of a frame
    /// runs: the smoothing takes each move, as the next operation comes, but steps no character.
    void ApplyWaiting();

    /// Asks the server to operate on targets.
    void Operate(protoPB::EOpType opType, protoPB::ETargetType targetType, int targetID) const;
    void OperateRequest(protoPB::EOpType opType, std::span<const protoPB::OpTargetItem> items) const;

    float OperateDistance() const { return operateDistance; }

private:
    void Update() override;
    /// The frame's step of another player's character: the newest move is taken, then one operation applied.
    void ProxyRoleOpTick();
    /// The frame's step of a pawn that is no player's: one operation is taken, and only a prop used.
    void tmpAIOpUpdate();
    void ApplyOldest();
    protoPB::OperatePackage TakeNext();

    void OpPropTrigger(const protoPB::OperatePackage& opData);
    void OnDropBomb(const protoPB::OperatePackage& opData);
    void OnPickBuffProp(const protoPB::OperatePackage& opData);
    void OnOpSkill(const protoPB::OperatePackage& opData);

    /// Empty unless the pawn is a player's character.
    engine::Ref<Role> owner;
    engine::Ref<Pawn> pawn;
    float operateDistance = 0;
    engine::Vec3 roleSize{0};
    engine::Ref<GameScene> gameScene;
};
