/*
 * Swings the door's leaf away over several frames when a character enters, and resets it at once
 * when one leaves. Start measures the front direction, which Open needs to choose the side.
 */
#include "match/triggers/door_wall.h"

#include "engine/core/time.h"
#include "match/scene/tag.h"

engine::Routine DoorWall::Open(engine::Vec3 colliderPoint) {
    colliderPoint.y = 0;
    // A point exactly to the side, at 90 degrees, counts as in front.
    const bool inFront = engine::Angle(forward, colliderPoint - Self().Position()) <= 90;
    const float openYaw = inFront ? -90 : 90;
    for (float passTime = 0; passTime < 1;) {
        // At 0.02 seconds a frame this adds 0.2, so a swing takes about a tenth of a second.
        passTime += rotationSpeed * engine::DeltaTime();
        door->SetLocalRotation(engine::Yaw(engine::Lerp(0.f, openYaw, passTime)));
        co_await engine::NextFrame{};
    }
}

void DoorWall::Close(engine::Vec3 /*exitPoint*/) {
    door->SetLocalRotation(engine::kNoRotation);
}

void DoorWall::Start() {
    forward = frontFlag->Position() - doorTransform->Position();
}

void DoorWall::OnTriggerEnter(engine::Object& other) {
    if (other.tag == Tag::Role) StartRoutine(Open(other.Position()));
}

void DoorWall::OnTriggerExit(engine::Object& other) {
    if (other.tag == Tag::Role) Close(other.Position());
}
