#pragma once

#include "engine/core/object.h"

/// Keeps the camera above and behind one object. It sets the camera's position and never its rotation.
class CameraFollower : public engine::Component {
public:
    /// How far off the vertical the camera must look to have the followed object in the middle.
    static constexpr float kTiltDegrees = 25;

    /// Jumps to straight above `followed`, and glides back from there.
    void SetPlayerTransform(engine::Object& followed);
    void SetCameraHeight(float height);
    void FollowerRoleImmediately();

private:
    void OnCreate() override;
    void LateUpdate() override;
    engine::Vec3 Goal() const;

    engine::Ref<engine::Object> playerTransform;
    engine::Vec3 curVelocity{0};
    float zOffset = 0;
    float cameraHeight = 9.54f;
};
