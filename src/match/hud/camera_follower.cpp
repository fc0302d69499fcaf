/*
 * Eases the camera towards a goal computed afresh from the followed object in each LateUpdate.
 * Goal reuses the camera's present height, so following changes only x and z, and SetCameraHeight
 * alone changes the height after creation.
 */
#include "match/hud/camera_follower.h"

#include <cmath>

#include "engine/core/time.h"

using engine::Vec3;

void CameraFollower::OnCreate() {
    Self().SetPosition({Self().Position().x, cameraHeight, Self().Position().z});
    // The tangent of 25 degrees is about 0.466, so at the initial height of 9.54 the camera stays
    // about 4.45 behind on z.
    zOffset = std::tan(glm::radians(kTiltDegrees)) * cameraHeight;
}

void CameraFollower::SetPlayerTransform(engine::Object& followed) {
    playerTransform = followed;
    SetCameraHeight(cameraHeight);
}

void CameraFollower::SetCameraHeight(float height) {
    cameraHeight = height;
    const Vec3 below = playerTransform ? playerTransform->Position() : Self().Position();
    Self().SetPosition({below.x, height, below.z});
}

void CameraFollower::FollowerRoleImmediately() {
    if (playerTransform) Self().SetPosition(Goal());
}

void CameraFollower::LateUpdate() {
    if (!playerTransform) return;
    const float frame = engine::DeltaTime();
    // The smoothing time is five frames long, about 0.083 seconds at 60 frames per second.
    // curVelocity carries the motion from one call to the next.
    Self().SetPosition(engine::SmoothDamp(Self().Position(), Goal(), curVelocity, 5 * frame, frame));
}

Vec3 CameraFollower::Goal() const {
    const Vec3 followed = playerTransform->Position();
    return {followed.x, Self().Position().y, followed.z - zOffset};
}
