#include "match/characters/move_component.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "link/send.h"
#include "match/characters/role.h"
#include "match/effects/particle_effect.h"
#include "match/grid/grid.h"
#include "match/scene/tag.h"

using engine::Vec3;

namespace {

/// A copy this far from its player's report catches up, even on a straight walk.
constexpr float kGreatestDrift = 6.4f;
constexpr float kGlidesPerSecond = 5;
constexpr float kFlashDelaySeconds = 0.5f;

/// From a body's centre to its sides. A little less than the 0.4 at which the forward probe stops it.
constexpr float kShoulder = 0.38f;
/// Puts a position safely on one side of a line, in spite of rounding.
constexpr float kHair = 0.002f;

/// Walls, crates and barriers.
engine::LayerMask Solids() {
    return ~(engine::MaskOf(ActorLayer()) | engine::MaskOf(BombLayer()));
}

/// How far it is from `point` along `way` to something solid, up to `limit`.
float Clearance(Vec3 point, Vec3 way, float limit) {
    const auto hit = engine::Physics::Get().BoxCast(point, Vec3(0), way, Solids(), limit);
    return hit ? hit->distance : limit;
}

}  // namespace

bool MoveComponent::IsSpeed(float value) {
    return std::isfinite(value) && value >= 0;
}

void MoveComponent::InitMoveComponent(Role& owner, float startSpeed) {
    role = owner;
    roleTransform = owner.Self();
    prePosition = roleTransform->Position();
    SetSpeed(startSpeed);
    rigidbody = Self().Require<engine::RigidBody>();
}

void MoveComponent::SetSpeed(float newSpeed) {
    if (!role->HasHat() && IsSpeed(newSpeed)) speed = newSpeed;
}

void MoveComponent::Update() {
    if (CopyIs<Walking>() || CopyIs<CatchingUp>()) ProxyStep();
    if (role->IsLocalRole()) LocalStep();
}

// Steps

Vec3 MoveComponent::MoveResByDirection(EDirection drt, float length) const {
    return roleTransform->Position() + Heading(drt) * length;
}

Vec3 MoveComponent::MoveResByDirection(EDirection drt, float length, Vec3 targetPoint,
                                       bool& isArrived) const {
    const Vec3 stepped = MoveResByDirection(drt, length);
    isArrived = IsGroundDirection(drt) && glm::dot(stepped - targetPoint, Heading(drt)) >= 0;
    if (!isArrived) return stepped;
    return Heading(drt).x == 0 ? Vec3(targetPoint.x, stepped.y, stepped.z)
                               : Vec3(stepped.x, stepped.y, targetPoint.z);
}

void MoveComponent::Advance(float length) {
    length = std::min(length, role->RoomAhead() + kHair);
    if (!(length > 0)) return;
    rigidbody->MovePosition(MoveResByDirection(role->direction, length));
    KeepOffWalls(length);
}

// The probe lets a character into a corridor anywhere across its width, with a shoulder in the wall. This
// eases it clear, at most as fast as it walks, and starting early enough to round the corner.
void MoveComponent::KeepOffWalls(float length) {
    const Vec3 heading = Heading(role->direction);
    const Vec3 right{heading.z, 0, -heading.x};
    const Vec3 center = role->GetBackGameObjectTransform().Position();
    const Vec3 ahead = center + heading * kShoulder;
    const auto room = [&](Vec3 side) {
        return std::min(Clearance(center, side, kShoulder), Clearance(ahead, side, kShoulder));
    };
    const float shift = std::clamp(room(right) - room(-right), -length, length);
    if (shift != 0) rigidbody->MovePosition(roleTransform->Position() + right * shift);
}

// The local character

void MoveComponent::LocalMove(EDirection drt) {
    lastDirection = role->direction;
    role->SetDirection(drt);
}

void MoveComponent::LocalStep() {
    RoleState& anime = role->AnimeState();
    if (!role->CanMove()) {
        if (!std::exchange(bFirstStop, false)) return;
        anime.StopMove();
        SendMoveData(EDirection::Stop);
        lastDirection = EDirection::Stop;
        return;
    }

    if (anime.CurState() == ERoleAnimeState::Idle) anime.SetState(ERoleAnimeState::Move);
    bFirstStop = true;
    if (role->RayCastCheckCollide()) {
        if (std::exchange(bFirstCollide, false)) SendMoveData(role->direction);
        return;
    }
    bFirstCollide = true;
    Advance(speed * engine::DeltaTime());
    if (role->direction != lastDirection || moveRatePassed >= moveSyncRate) ReportWalk();
    moveRatePassed += engine::DeltaTime();
}

void MoveComponent::ReportWalk() {
    lastDirection = role->direction;
    moveRatePassed = 0;
    const Vec3 position = roleTransform->Position();
    if (position.x == prePosition.x && position.z == prePosition.z) return;
    SendMoveData(role->direction);
    prePosition = position;
}

void MoveComponent::CorrectCrossedReports() {
    if (!std::exchange(reportedSinceRequest, false)) return;
    // A character that walks on reports soon enough by itself.
    bFirstStop = true;
    bFirstCollide = true;
}

void MoveComponent::SendMoveData(EDirection drt) {
    reportedSinceRequest = true;
    protoPB::OpMove move;
    move.set_direction(static_cast<int>(drt));
    move.set_speed(speed);
    move.set_x(roleTransform->Position().x);
    move.set_y(roleTransform->Position().z);
    SendOperation(protoPB::Move, move);
}

// Other players' characters

void MoveComponent::ChangeCopy(CopyEvent event, Vec3 place) {
    switch (event) {
        case CopyEvent::StopReport:
        case CopyEvent::GlideEnds:
        case CopyEvent::Halted: copy = Standing{}; return;
        case CopyEvent::GlideBegins: copy = Gliding{++glidesBegun}; return;
        case CopyEvent::WalkReport:
            // A copy that has not finished its glide is not where its player is.
            if (CopyIs<Gliding>()) {
                copy = CatchingUp{place};
            } else if (!CopyIs<CatchingUp>()) {
                copy = Walking{};
            }
            return;
        case CopyEvent::StrayReport: copy = CatchingUp{place}; return;
        case CopyEvent::Arrived: copy = Walking{}; return;
        case CopyEvent::CellAhead:
            if (CopyIs<Walking>()) copy = CatchingUp{place};
            return;
        case CopyEvent::Jumped:
            if (CopyIs<CatchingUp>()) copy = Walking{};
            if (CopyIs<Gliding>()) copy = Standing{};
            return;
    }
}

bool MoveComponent::GlideGoesOn(unsigned number) const {
    const auto* gliding = std::get_if<Gliding>(&copy);
    return gliding && gliding->number == number;
}

void MoveComponent::PushProxyMoveAction(EDirection drt, float reportedSpeed, float x, float y) {
    smoothMoveData.ResetData(drt, reportedSpeed, x, y);
    reportedPace = reportedSpeed;
}

void MoveComponent::ProxyMoveUpdate() {
    const std::optional<MoveDataStruct> move = smoothMoveData.TakeNewData();
    if (!move) return;
    lastDirection = move->drt;
    if (move->drt == EDirection::Stop) {
        // The glide takes over as it starts, which it does not on a hidden character.
        ChangeCopy(CopyEvent::StopReport);
        StartRoutine(SmoothMove(*move));
        return;
    }

    const bool strayed = move->drt != role->direction || role->RayCastCheckCollide() ||
                         glm::distance(roleTransform->Position(), move->position) > kGreatestDrift;
    ChangeCopy(strayed ? CopyEvent::StrayReport : CopyEvent::WalkReport, move->position);
    role->SetDirection(move->drt);
    if (role->AnimeState().CurState() != ERoleAnimeState::Move) {
        role->AnimeState().SetState(ERoleAnimeState::Move);
    }
}

void MoveComponent::ProxyStep() {
    if (role->AnimeState().IsDead()) return Halt();
    const float length = reportedPace * engine::DeltaTime();
    if (CopyIs<CatchingUp>()) {
        CatchUpStep(length);
    } else if (!role->RayCastCheckCollide()) {
        Advance(length);
    }
}

void MoveComponent::CatchUpStep(float length) {
    const Vec3 destination = std::get<CatchingUp>(copy).destination;
    bool arrived = false;
    const Vec3 stepped = MoveResByDirection(role->direction, length, destination, arrived);
    // The player has been at the destination, so a bomb on the way there came too late to stop them.
    if (!arrived && role->RoomAhead(Solids()) >= length) return roleTransform->SetPosition(stepped);

    // Only the destination is known to be free. Whatever of the step lies beyond it is walked as usual.
    ChangeCopy(CopyEvent::Arrived);
    roleTransform->SetPosition(destination);
    Advance(glm::dot(stepped - destination, Heading(role->direction)));
}

void MoveComponent::CatchUpWithCell(int gID) {
    const Vec3 position = roleTransform->Position();
    const Vec3 center = Grid().GetPosition(gID);
    const Vec3 nearest = glm::clamp(position, center - (0.5f - kHair), center + (0.5f - kHair));
    if (glm::dot(nearest - position, Heading(role->direction)) > 0) ChangeCopy(CopyEvent::CellAhead, nearest);
}

engine::Routine MoveComponent::SmoothMove(MoveDataStruct moveData) {
    ChangeCopy(CopyEvent::GlideBegins);
    const unsigned thisGlide = glidesBegun;
    Vec3 start = roleTransform->Position();
    const Vec3 way = moveData.position - start;
    const float distance = glm::length(way);
    const bool throughWall =
        Clearance(role->GetBackGameObjectTransform().Position(), way, distance) < distance;
    if (throughWall) start = moveData.position;

    for (float passTime = 0; GlideGoesOn(thisGlide);) {
        passTime += engine::DeltaTime() * kGlidesPerSecond;
        roleTransform->SetPosition(engine::Lerp(start, moveData.position, passTime));
        if (passTime >= 1) ChangeCopy(CopyEvent::GlideEnds);
        co_await engine::NextFrame{};
    }
}

void MoveComponent::AdjustPosition(float x, float y, float delay) {
    StartRoutine(SmoothMove({role->direction, speed, x, y, delay}));
}

void MoveComponent::JumpTo(Vec3 position) {
    ChangeCopy(CopyEvent::Jumped);
    roleTransform->SetPosition(position);
}

void MoveComponent::Halt() {
    ChangeCopy(CopyEvent::Halted);
    smoothMoveData.SignOldData();
    role->AnimeState().SetState(ERoleAnimeState::Idle);
}

// Jumps with an effect

void MoveComponent::Flash(Vec3 pos) {
    if (const engine::Template prefab = Global::Instance().GetPropEffectPrefab("Flash")) {
        engine::Object& effect = prefab.Instantiate(Self());
        effect.SetLocalPosition(Vec3(0));
        effect.Require<ParticleEffect>().Play();
    }
    StartRoutine(FlashToPoint(pos));
}

engine::Routine MoveComponent::FlashToPoint(Vec3 pos) {
    co_await engine::Seconds{kFlashDelaySeconds};
    // A report that came during the wait is older than the jump, but may still turn or stop the character.
    ProxyMoveUpdate();
    JumpTo(pos);
}
