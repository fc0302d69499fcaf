#pragma once

#include "engine/core/object.h"

/// A door that swings open for a character in its trigger volume, and snaps shut when one leaves.
class DoorWall : public engine::Component {
public:
    /// The leaf, which turns about its origin.
    engine::Ref<engine::Object> door;
    /// The door's front is the side on which `frontFlag` lies, seen from `doorTransform`.
    engine::Ref<engine::Object> frontFlag;
    engine::Ref<engine::Object> doorTransform;
    float startY = 0;

    /// Swings to -90 degrees for a point in front of the door, else to 90.
    engine::Routine Open(engine::Vec3 colliderPoint);
    /// Does not stop a swing that is under way.
    void Close(engine::Vec3 exitPoint);

private:
    /// Swings a second.
    static constexpr float rotationSpeed = 10;

    void Start() override;
    void OnTriggerEnter(engine::Object& other) override;
    void OnTriggerExit(engine::Object& other) override;

    engine::Vec3 forward{0};
};
