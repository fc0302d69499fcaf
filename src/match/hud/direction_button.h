#pragma once

#include <functional>

#include "engine/ui/image.h"
#include "engine/ui/stick.h"
#include "match/characters/direction.h"

/// The four-way joystick. It has no dead zone: any press is a direction.
class DirectionButton : public engine::ui::Stick {
public:
    using RoleMoveCallBack = std::function<void(EDirection)>;

    /// The knob.
    engine::Ref<engine::ui::Rect> followerTran;
    /// Hears of a press, of each change of direction, and of the release as Stop. May be empty.
    RoleMoveCallBack moveCallBack;

    void RegisterRoleMoveCallBack(RoleMoveCallBack movefunc) { moveCallBack = std::move(movefunc); }

    /// Of a screen point, seen from the centre. Up and Down win on a diagonal.
    EDirection GetDirection(engine::Vec2 point) const;

private:
    /// In screen pixels.
    static constexpr float moveMaxRadius = 128;

    void Start() override;
    void OnPointerDown(const engine::ui::Pointer& pointer) override;
    void OnDrag(const engine::ui::Pointer& pointer) override;
    void OnPointerUp(const engine::ui::Pointer& pointer) override;
    void Tell(EDirection direction) const;

    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Image> joystickSprite;
    /// Holds through a resize only for a joystick that hangs from the screen's lower left.
    engine::Vec2 originCenternPoint{0};
    EDirection currentDirection = EDirection::Stop;
};
