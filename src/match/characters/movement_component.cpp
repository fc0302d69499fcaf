/*
 * Moves a pawn between server reports. A report stores a velocity and a goal, and each moving
 * frame adds velocity times frame time until the goal is near. A large error or a stop is kept as
 * a pending jump, which the next moving frame carries out in place of a step.
 */
#include "match/characters/movement_component.h"

#include "engine/core/time.h"
#include "match/characters/pawn.h"

namespace {

/// Farther than this from the server's position, the pawn jumps there.
constexpr float kJumpDistance = 6.4f;

}  // namespace

void MovementComponent::Init(Pawn& pawn, float speed, engine::Vec3 initPos) {
    owner = pawn;
    maxSpeed = speed;
    bSmoothToTarget = false;
    owner->Self().SetPosition(initPos);
}

void MovementComponent::StopMoveImmediately(engine::Vec3 lastPos) {
    owner->Self().SetPosition(lastPos);
    targetPos = lastPos;
    bMove = false;
}

void MovementComponent::StopMove(engine::Vec3 lastPos) {
    curSerPoint = lastPos;
    targetPos = lastPos;
    // bMove stays set, because Update does nothing without it. The frame after the jump takes one
    // more step, which is still inside the arrival range of three steps, and so ends exactly on
    // targetPos.
    bSmoothToTarget = true;
    owner->SetAniState(ERoleAnimeState::Idle);
}

void MovementComponent::UpdateMoveData(engine::Vec3 newVelocity, engine::Vec3 serPos, engine::Vec3 target) {
    if (DistanceTo(serPos) > kJumpDistance) {
        curSerPoint = serPos;
        bSmoothToTarget = true;
        owner->SetAniState(ERoleAnimeState::Move);
    }
    velocity = newVelocity;
    // The velocity is stored before this, so a repeated goal can still change the speed.
    if (target == targetPos) return;
    targetPos = target;
    if (DistanceTo(targetPos) > ArrivalRange()) {
        bMove = true;
        owner->SetAniState(ERoleAnimeState::Move);
    }
}

void MovementComponent::Update() {
    if (!bMove) return;
    owner->SetRootBoneDirection(engine::LookRotation(bSmoothToTarget ? curSerPoint : velocity));
    if (bSmoothToTarget) {
        owner->Self().SetPosition(curSerPoint);
        bSmoothToTarget = false;
        return;
    }
    owner->Self().SetPosition(owner->Self().Position() + velocity * engine::DeltaTime());
    if (DistanceTo(targetPos) <= ArrivalRange()) StopMoveImmediately(targetPos);
}

float MovementComponent::DistanceTo(engine::Vec3 point) const {
    return glm::distance(owner->Self().Position(), point);
}

float MovementComponent::ArrivalRange() const {
    // At speed 5 and a frame of 0.02 seconds, one step is 0.1 and the range is 0.3.
    return glm::length(velocity) * engine::DeltaTime() * offsetMultiple;
}
