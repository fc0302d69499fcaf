/*
 * Measures pointer positions against a centre stored in Start and reports them as one of four
 * directions. Press, drag and release all report through Tell, and currentDirection lets a drag
 * report only when the direction changes. The knob is moved separately from the reporting.
 */
#include "match/hud/direction_button.h"

#include <cmath>

using engine::Vec2;
using engine::ui::Pointer;

void DirectionButton::Start() {
    originCenternPoint = RectOf(*this).ScreenPosition();
    followerTran->SetScreenPosition(originCenternPoint);
    background = Self().Get<engine::ui::Image>();
    joystickSprite = followerTran->Self().Get<engine::ui::Image>();
}

EDirection DirectionButton::GetDirection(Vec2 point) const {
    const Vec2 d = point - originCenternPoint;
    // An offset of (30, -40) is mostly vertical and gives Down, while (50, -40) gives Right. The
    // exact centre counts as Up.
    if (std::abs(d.x) <= std::abs(d.y)) return d.y >= 0 ? EDirection::Up : EDirection::Down;
    return d.x < 0 ? EDirection::Left : EDirection::Right;
}

void DirectionButton::OnPointerDown(const Pointer& pointer) {
    // A frame's input comes before its starts, so a press can get here first.
    if (!joystickSprite) return;
    currentDirection = GetDirection(pointer.position);
    Tell(currentDirection);
    joystickSprite->Self().SetActive(true);
    followerTran->SetScreenPosition(pointer.position);
}

void DirectionButton::OnDrag(const Pointer& pointer) {
    const EDirection direction = GetDirection(pointer.position);
    // exchange stores the new direction and returns the old one for the comparison.
    if (std::exchange(currentDirection, direction) != direction) Tell(direction);

    Vec2 reach = pointer.position - originCenternPoint;
    // An offset of (300, 400) has length 500 and shrinks to (76.8, 102.4). The length test also
    // keeps a zero vector away from normalize, which would divide by zero.
    if (glm::length(reach) > moveMaxRadius) reach = glm::normalize(reach) * moveMaxRadius;
    followerTran->SetScreenPosition(originCenternPoint + reach);
}

void DirectionButton::OnPointerUp(const Pointer& /*pointer*/) {
    Tell(EDirection::Stop);
    followerTran->SetScreenPosition(originCenternPoint);
}

void DirectionButton::Tell(EDirection direction) const {
    if (moveCallBack) moveCallBack(direction);
}
