#pragma once

#include <memory>

#include "engine/physics/physics.h"
#include "match/characters/direction.h"
#include "match/characters/pawn.h"

class Hat;
class MoveComponent;
class RedCross;
class RoleDataInGame;
class SkillEffect;

/// A player's character. Given a cell id that the map does not have, it uses the cell that it is on.
class Role : public Pawn {
public:
    Role();
    ~Role() override;

    engine::Template BombPrefab;
    /// The model, with its animator. The probe points and a worn hat hang under it.
    engine::Ref<engine::Object> defaultMesh;

    int idInRoom = -1;
    EDirection direction = EDirection::Stop;
    /// The marker of the current trap, if any.
    engine::Ref<RedCross> RedCrossIns;
    /// Null when the character's record names no known skill.
    std::unique_ptr<SkillEffect> SpellEffect;

    using Pawn::Init;
    /// Starts with the lowest values of the character's record.
    void Init(GameScene& gs, const RoleDataInGame& info);
    /// Starts with the values that the server names.
    void Init(GameScene& gs, const protoPB::TutorialRoleInfo& rInfo);

    // The local player's controls. A bomb or a skill acts only when the server sends it back.
    void Move(EDirection drt);
    void UseBomb();
    void UseSkill();

    /// Another player's report. One that no character on this map could have sent is logged and dropped.
    void ProxyMove(const protoPB::OpMove& moveData);
    /// New totals after a pickup. The label names what changed.
    void ChangeBuff(const protoPB::RoleProperty& propertys);
    void ResetProperty();

    /// A blast traps the character on that cell, until it dies or is rescued.
    void Bebombed(int gID);
    void Dead() override;
    void Relive(int gID);
    /// Shows the local player that they lost.
    void GameOver();
    /// Trapped or dead.
    bool IsDead() const { return activeState.GetState() == protoPB::Dead; }

    void PickHat(float newSpeed, int gID);
    void DropHat(float newSpeed, int gID);
    void WearHat(Hat& hat);
    bool HasHat() const { return static_cast<bool>(wearedHat); }

    void SetDirection(EDirection drt);
    /// The way that the character faces, also while it stands.
    EDirection GetMeshDirection() const;
    bool CanMove() const;

    /// The nearest obstacle ahead, measured from the front point: below zero when that is already inside it.
    /// What the character's centre stands in, such as the bomb that it has just dropped, is not hit.
    bool ForwardBoxRayCast(engine::CastHit& hit, engine::LayerMask layers = engine::kAllLayers) const;
    /// How far the character can walk on before the probe blocks. Below zero once it does.
    float RoomAhead(engine::LayerMask layers = engine::kAllLayers) const;
    bool RayCastCheckCollide() const { return RoomAhead() < 0; }

    int GetGID() const;
    /// A jump to the centre of a cell.
    void SetPosByGID(int gID);

    /// The whole character, which stops updating too.
    void SetVisible(bool b);
    /// The model and the label only.
    void Hide() { ShowModel(false); }
    void Show() { ShowModel(true); }
    void SetStateEx(protoPB::StateEx s) { stateEx = s; }

    bool IsLocalRole() const { return isLocalRole; }
    /// The length of a blast's arms, in cells.
    int Power() const { return power; }
    RoleState& AnimeState() const { return *animeState; }
    MoveComponent& GetMoveComp() const { return *moveComponent; }
    RoleTop& GetRoleTopComp() const { return *roleTop; }
    engine::Object& GetBackGameObjectTransform() const { return *raycastOrginBack; }

private:
    void OnCreate() override { TargetInit(); }
    // The marker goes at the end of the frame with the character: replaced, gone or at the end of the match.
    void OnDestroy() override { RemoveMarker(); }

    void Enter(GameScene& gs, const RoleDataInGame& info);
    void StartWith(const protoPB::RoleProperty& propertys);
    protoPB::RoleProperty StartingPropertys() const;
    void SetPropertys(const protoPB::RoleProperty& propertys);
    void SetRayPoint();
    void ShowModel(bool shown);
    void StandAt(engine::Vec3 position);
    void EnableColliders(bool on);
    void RemoveMarker();
    int CellOrOwn(int gID) const;

    bool isLocalRole = false;
    engine::Ref<engine::Object> raycastOrginBack;
    engine::Ref<engine::Object> raycastOrginFront;
    std::unique_ptr<RoleState> animeState;
    engine::Ref<MoveComponent> moveComponent;
    RoleActiveState activeState;
    protoPB::StateEx stateEx = protoPB::StateExNone;
    /// Only shown. It is the server that limits the bombs.
    int dropCount = 0;
    int power = 0;
    engine::Ref<Hat> wearedHat;
};
