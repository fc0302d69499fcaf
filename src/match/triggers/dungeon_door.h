#pragma once

#include "engine/physics/collider.h"
#include "match/triggers/i_be_effect.h"
#include "match/triggers/mission_trigger.h"

/// A gate that lifts by the height of its own box collider, which blocks the way while it is shut.
class DungeonDoor : public engine::Component, public IBeEffect {
public:
    /// Seconds until the collider follows. The gate itself always travels for one second.
    float openDoorTime = 1;
    engine::Ref<engine::Object> moveableDoor;
    /// Opening the gate completes it.
    engine::Ref<MissionTrigger> missionTrigger;

    bool IsOpen() const { return isOpen; }
    void BeTriggered() { StartRoutine(Open()); }
    void UnTrigger() { StartRoutine(Close()); }
    /// Throws std::logic_error: no result from the server has a meaning for a gate.
    void DoTriggerEffect(const protoPB::EffectRes& res) override;

private:
    void Start() override;
    engine::Routine Open();
    engine::Routine Close();
    engine::Routine Slide(engine::Vec3 from, engine::Vec3 to, bool open);

    bool isOpen = false;
    float moveDistance = 0;
    engine::Vec3 closeStatePosition{0};
    engine::Ref<engine::BoxCollider> boxCollider;
};
