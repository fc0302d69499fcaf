/*
 * Runs a player's character from entry through trap, death and revival. Local moves act at once,
 * while bombs and skills go out as requests; other players' moves are checked and handed to the
 * move component. Bebombed sets the dead state and places a marker, and then Dead or Relive
 * removes that marker with its own effect. Positions and speed go through the move component, so
 * an Init must come before the other calls.
 */
#include "match/characters/role.h"

#include <cmath>

#include "data/global_prefabs.h"
#include "engine/core/log.h"
#include "link/client.h"
#include "link/send.h"
#include "match/characters/model_points.h"
#include "match/characters/move_component.h"
#include "match/characters/red_cross.h"
#include "match/characters/role_top.h"
#include "match/grid/grid.h"
#include "match/grid/hat_manager.h"
#include "match/scene/current_room.h"
#include "match/scene/game_scene.h"
#include "match/scene/tag.h"
#include "match/skills/skill_effect.h"
#include "services/msg_box_manager.h"
#include "services/sound_manager.h"

namespace {

/// An obstacle nearer than this to the front point blocks.
constexpr float kBlockingDistance = 0.2f;
constexpr float kTrappedHeight = 0.5f;
constexpr float kDefeatDelaySeconds = 2;

constexpr engine::Color kPowerNotice{1, 0, 0, 1};
constexpr engine::Color kCountNotice{0, 0.54509807f, 1, 1};
constexpr engine::Color kSpeedNotice{1, 0.92156863f, 0.015686275f, 1};

// The y of the message is the z of the world, as the map lies flat.
bool IsPossible(const protoPB::OpMove& move) {
    return MoveComponent::IsSpeed(move.speed()) && IsOnMap({move.x(), 0, move.y()});
}

}  // namespace

Role::Role() = default;
Role::~Role() = default;

void Role::Init(GameScene& gs, const RoleDataInGame& info) {
    Enter(gs, info);
    // The starting values come from the record that Enter has just loaded, so the order matters.
    StartWith(StartingPropertys());
}

void Role::Init(GameScene& gs, const protoPB::TutorialRoleInfo& rInfo) {
    RoleDataInGame info(rInfo.roleinfo());
    info.SetGID(rInfo.initpos());
    Enter(gs, info);
    StartWith(rInfo.propertys());
}

// Pawn::Init comes early because it loads the record, on which the skill effect depends. The
// fallback cell needs only the object's current position, so it works before that.
void Role::Enter(GameScene& gs, const RoleDataInGame& info) {
    TargetID = idInRoom = info.ID;
    Pawn::Init(gs, Grid().GetPosition(CellOrOwn(info.GetInitGID())), info.RoleType, info.Team);
    SpellEffect = SkillEffect::GetSkillEffect(*this);
    const engine::Ref<Client> client = Client::GetInstance();
    // Without a client, no character counts as local.
    isLocalRole = client && client->IsLocalRole(info.ID);
    SetRayPoint();
    animeState = std::make_unique<RoleState>(*this, defaultMesh->Require<engine::Animator>());
    moveComponent = Self().Add<MoveComponent>();
}

void Role::StartWith(const protoPB::RoleProperty& propertys) {
    // Must come before SetPropertys, which already sets the speed on the move component.
    moveComponent->InitMoveComponent(*this, propertys.speed());
    SetPropertys(propertys);
    engine::LogInfo("power:{} dropCount:{} speed:{}", power, dropCount, moveComponent->MoveSpeed());
}

void Role::SetRayPoint() {
    const RayPoints points = AddRayPoints(*defaultMesh);
    raycastOrginFront = points.front;
    raycastOrginBack = points.back;
}

void Role::Move(EDirection drt) {
    animeState->SetState(drt == EDirection::Stop ? ERoleAnimeState::Idle : ERoleAnimeState::Move);
    moveComponent->LocalMove(drt);
}

void Role::UseBomb() {
    protoPB::OpDropBomb drop;
    drop.set_gid(GetGID());
    SendOperation(protoPB::DropBomb, drop);
}

void Role::UseSkill() {
    if (IsDead()) return;
    protoPB::OpUseSkill use;
    use.set_direction(static_cast<int>(GetMeshDirection()));
    SendOperation(protoPB::OpSkill, use);
    moveComponent->AwaitAnswer();
    // Plays without waiting for the server; the skill itself acts in OnOpSkill when the answer
    // arrives.
    if (SpellEffect) SpellEffect->DoPreEffect();
}

void Role::ProxyMove(const protoPB::OpMove& moveData) {
    if (!IsPossible(moveData)) return engine::LogError("dropped an impossible move of player {}", idInRoom);
    // Its player walked on until they heard of the blast. That must not drag the character off its marker.
    if (IsDead()) return;

    const auto drt = static_cast<EDirection>(moveData.direction());
    if (drt == EDirection::Stop) animeState->SetState(ERoleAnimeState::Idle);
    moveComponent->PushProxyMoveAction(drt, moveData.speed(), moveData.x(), moveData.y());
}

void Role::ChangeBuff(const protoPB::RoleProperty& propertys) {
    // The comparisons need the old totals, so SetPropertys comes last. Going from power 1 to 2
    // with the rest unchanged shows the power notice alone.
    if (power != propertys.power()) roleTop->ShowInfo("+威力", kPowerNotice);
    if (dropCount != propertys.maxdrop()) roleTop->ShowInfo("+数量", kCountNotice);
    if (moveComponent->MoveSpeed() != propertys.speed()) roleTop->ShowInfo("+速度", kSpeedNotice);
    SetPropertys(propertys);
}

void Role::ResetProperty() {
    SetPropertys(StartingPropertys());
}

protoPB::RoleProperty Role::StartingPropertys() const {
    protoPB::RoleProperty lowest;
    lowest.set_power(PawnCfgRef->power().min());
    lowest.set_maxdrop(PawnCfgRef->dropcount().min());
    lowest.set_speed(PawnCfgRef->speed().min());
    return lowest;
}

void Role::SetPropertys(const protoPB::RoleProperty& propertys) {
    power = propertys.power();
    dropCount = propertys.maxdrop();
    moveComponent->SetSpeed(propertys.speed());
}

void Role::Bebombed(int gID) {
    PlayEffectSound(ESound::FallDown);
    // Undoes an earlier Hide, so that a trapped character can be seen.
    if (stateEx != protoPB::StateExNone) Show();
    animeState->DeadAnime();
    activeState.SetState(protoPB::Dead);
    EnableColliders(false);

    const engine::Vec3 center = Grid().GetPosition(CellOrOwn(gID));
    // An older marker is destroyed while RedCrossIns still points to it. The new marker's Init
    // then takes over that reference.
    RemoveMarker();
    GlobalPrefabs::Instance()->RedCross.Instantiate(center).Require<RedCross>().Init(*this);
    StandAt(center + engine::kUp * kTrappedHeight);
}

// The dead state was set by Bebombed, so IsDead does not change here. With no current room, the
// death counts as final.
void Role::Dead() {
    PlayEffectSound(ESound::HeartBreak);
    if (RedCrossIns) RedCrossIns->DeadEffect();
    if (const protoPB::RoomConfig* room = CurrentRoom(); room && room->canrelive()) {
        SetVisible(false);
    } else {
        StartTimer("GameOver", kDefeatDelaySeconds, [this] { GameOver(); });
    }
}

void Role::GameOver() {
    if (!isLocalRole) return;
    MsgBoxManager::Instance()->ShowMsgBox(EMsgBoxType::ResultBox, MsgParam::WithData("失    败", {}));
}

// The character is moved before its colliders come back on, so they never touch anything at the
// place of the trap. ReliveEffect also clears RedCrossIns.
void Role::Relive(int gID) {
    SetVisible(true);
    activeState.SetState(protoPB::Normal);
    animeState->ReliveAnime();
    StandAt(Grid().GetPosition(CellOrOwn(gID)));
    if (RedCrossIns) RedCrossIns->ReliveEffect();
    EnableColliders(true);
}

void Role::StandAt(engine::Vec3 position) {
    // Halted first, so that a walk in progress does not carry on from the new position.
    moveComponent->Halt();
    moveComponent->JumpTo(position);
}

void Role::RemoveMarker() {
    if (RedCrossIns) RedCrossIns->Self().Destroy();
}

void Role::EnableColliders(bool on) {
    Self().Require<engine::BoxCollider>().SetEnabled(on);
    Self().Require<engine::SphereCollider>().SetEnabled(on);
}

void Role::PickHat(float newSpeed, int gID) {
    // A second hat would be stuck to the head and lost to every stack. It stays where it is.
    if (wearedHat)
        return engine::LogError("player {} already wears a hat, and takes none from {}", idInRoom, gID);
    moveComponent->SetSpeed(newSpeed);
    if (Hat* hat = MainScene().HatMng().TakeHat(gID)) WearHat(*hat);
}

void Role::WearHat(Hat& hat) {
    // The hat hangs under the model, so Hide and Show cover it too.
    PutOnHead(hat.Self(), *defaultMesh);
    wearedHat = hat;
}

void Role::DropHat(float newSpeed, int gID) {
    if (!wearedHat) return;
    // The exchange empties wearedHat before the manager is called, so HasHat is already false
    // during the drop.
    MainScene().HatMng().DropHat(CellOrOwn(gID), *std::exchange(wearedHat, nullptr));
    moveComponent->SetSpeed(newSpeed);
}

void Role::SetDirection(EDirection drt) {
    // A dead character is forced to Stop. A direction that is not on the ground leaves the
    // rotation alone, which is how GetMeshDirection can still tell the facing of a standing
    // character.
    direction = animeState->IsDead() ? EDirection::Stop : drt;
    if (IsGroundDirection(direction)) Self().SetRotation(Facing(direction));
}

EDirection Role::GetMeshDirection() const {
    for (const EDirection drt : kGroundDirections) {
        // Works by matching the rotations that SetDirection sets. A character turned any other way
        // ends in the error below.
        if (engine::SameRotation(Self().Rotation(), Facing(drt))) return drt;
    }
    engine::LogError("err transform.rotation");
    return EDirection::Stop;
}

bool Role::CanMove() const {
    return direction != EDirection::Stop && !animeState->IsDead() && stateEx != protoPB::StateExInvincible;
}

bool Role::ForwardBoxRayCast(engine::CastHit& hit, engine::LayerMask layers) const {
    // A cast passes through what it starts in, and a turn can put the front point inside a wall.
    const engine::Vec3 back = raycastOrginBack->Position();
    // The cast starts at the back point, and the stretch up to the front point is then taken off.
    // With 0.5 between them, a hit at 0.8 gives 0.3, and one at 0.4 gives -0.1. Actors are masked
    // out, so characters do not block each other.
    const engine::Vec3 toFront = raycastOrginFront->Position() - back;
    const auto nearest = engine::Physics::Get().BoxCast(back, GetRoleSize() * 0.5f, toFront,
                                                        layers & ~engine::MaskOf(ActorLayer()));
    if (nearest) hit = {nearest->collider, nearest->distance - glm::length(toFront)};
    return nearest.has_value();
}

float Role::RoomAhead(engine::LayerMask layers) const {
    engine::CastHit hit;
    // A hit 0.3 ahead leaves 0.1 to walk, and one 0.1 ahead gives -0.1, which blocks. Infinity for
    // no hit keeps RayCastCheckCollide false.
    return ForwardBoxRayCast(hit, layers) ? hit.distance - kBlockingDistance : INFINITY;
}

int Role::GetGID() const {
    return Grid().GetGID(Self().Position());
}

int Role::CellOrOwn(int gID) const {
    return Grid().IsInRange(gID) ? gID : GetGID();
}

void Role::SetPosByGID(int gID) {
    moveComponent->JumpTo(Grid().GetPosition(CellOrOwn(gID)));
    moveComponent->CorrectCrossedReports();
}

void Role::SetVisible(bool b) {
    // The label is an object of its own, so it has to be switched along with the character.
    roleTop->Self().SetActive(b);
    Self().SetActive(b);
}

void Role::ShowModel(bool shown) {
    // The label returns only if the character itself is active. Otherwise Show would leave a label
    // over a character that SetVisible has taken away.
    roleTop->Self().SetActive(shown && Self().ActiveSelf());
    defaultMesh->SetActive(shown);
}
