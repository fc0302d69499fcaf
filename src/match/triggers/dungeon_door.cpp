/*
 * Slides the gate between its shut position and a point one collider height above. Start records
 * both measures, so it must run before the gate is triggered.
 */
#include "match/triggers/dungeon_door.h"

#include <stdexcept>

#include "engine/core/time.h"

void DungeonDoor::DoTriggerEffect(const protoPB::EffectRes& /*res*/) {
    throw std::logic_error("DungeonDoor::DoTriggerEffect is not implemented");
}

void DungeonDoor::Start() {
    boxCollider = Self().Require<engine::BoxCollider>();
    moveDistance = boxCollider->size.y;
    closeStatePosition = moveableDoor->Position();
}

engine::Routine DungeonDoor::Open() {
    missionTrigger->MissionDone();
    co_await Slide(closeStatePosition, closeStatePosition + engine::kUp * moveDistance, true);
}

engine::Routine DungeonDoor::Close() {
    // Starts from where the gate is now, whereas Open starts from the shut position.
    return Slide(moveableDoor->Position(), closeStatePosition, false);
}

engine::Routine DungeonDoor::Slide(engine::Vec3 from, engine::Vec3 to, bool open) {
    for (float passTime = 0; passTime < openDoorTime;) {
        passTime += engine::DeltaTime();
        // The seconds passed serve as the fraction of the way: after 0.25 seconds, a gate that
        // lifts by 4 has risen by 1.
        moveableDoor->SetPosition(engine::Lerp(from, to, passTime));
        co_await engine::NextFrame{};
    }
    // Switched only after the loop, so the way stays blocked while the gate rises and free while
    // it falls.
    boxCollider->SetEnabled(!open);
    isOpen = open;
}
