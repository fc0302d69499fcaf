#pragma once

#include "engine/core/object.h"
#include "engine/ui/canvas.h"

class CameraFollower;
class DirectionButton;
class LocalRole;

/// The root of the shop scene: a character on show, whom the joystick turns on the spot.
class MallScene : public engine::Component {
public:
    engine::Ref<LocalRole> shopRole;
    engine::Ref<CameraFollower> cameraFollower;
    engine::Ref<DirectionButton> drtButton;
    engine::Ref<engine::Object> roleInitPosition;
    engine::Ref<engine::Object> mainUI;
    engine::Ref<engine::ui::Canvas> uiPropMake;

    /// The character is left without a speed, which is why it does not walk.
    void InitLocalRole() {}

private:
    void Start() override;
};
