#pragma once

#include <memory>
#include <string>

#include "engine/core/template.h"
#include "match/characters/role_state.h"
#include "match/characters/target.h"

class BufferComponent;
class GameScene;
class OperationComponent;
class RoleTop;
class RoleWalkSoundComp;

/// An actor: a target with a character record, operations, a buff and a label over its head.
class Pawn : public Target {
public:
    Pawn();
    ~Pawn() override;

    /// Set before Init: the label reads it then.
    std::string PawnName;
    /// May be empty.
    engine::Ref<RoleWalkSoundComp> WalkSoundComp;
    engine::Template roleTopPrefab;

    /// From Init on. An empty record when the table has none for the type.
    const protoPB::PawnCfgData* PawnCfgRef = &protoPB::PawnCfgData::default_instance();
    engine::Ref<OperationComponent> OpComp;

    virtual void Init(GameScene& gs, engine::Vec3 initPos, protoPB::ERoleType rType, int t);
    virtual void SetAniState(ERoleAnimeState /*state*/) {}
    virtual void Dead() {}

    /// Takes the pawn and its label out of the match at once: neither steps again, though both last to the
    /// end of the frame. Also for a pawn whose Init failed half-way.
    void Destroy();

    int IDInRoom() const { return TargetID; }
    int Team() const { return team; }
    bool IsPlayer() const { return PawnCfgRef->roletype() != protoPB::RoleTypeNone; }
    GameScene& MainScene() const { return *gameScene; }
    BufferComponent& BufferComp() const { return *bufferComp; }
    engine::Vec3 GetRoleSize() const { return roleSize; }
    void SetRootBoneDirection(engine::Quat q) { Self().SetRotation(q); }

    // A pawn has no health: one blast traps it.
    void Heal(int /*val*/) {}
    void BeAttacked(int /*val*/) {}
    void BeDelayAttackDone(protoPB::EPropType /*pType*/) {}
    void DeadEffect() {}

protected:
    engine::Ref<RoleTop> roleTop;

private:
    std::unique_ptr<BufferComponent> bufferComp;
    /// Zero, which makes the forward probe a ray and so every corridor a whole cell wide.
    engine::Vec3 roleSize{0};
    engine::Ref<GameScene> gameScene;
    int team = 0;
};
