/*
 * Turns held keys into pointer calls around the stick's centre: the first key presses, later
 * changes drag, and the last release lets go.
 */
#include "engine/ui/stick.h"

namespace engine::ui {
namespace {

Vec2 DirectionOf(Key key) {
    if (key == Key::Up || key == Key::W) return {0, 1};
    if (key == Key::Down || key == Key::S) return {0, -1};
    return {key == Key::Left || key == Key::A ? -1 : 1, 0};
}

}  // namespace

Stick::Stick() {
    keys = {Key::Up, Key::Down, Key::Left, Key::Right, Key::W, Key::S, Key::A, Key::D};
}

void Stick::OnKey(const KeyEvent& event) {
    // Erased before it is added, so a repeated key-down makes no duplicate.
    std::erase(heldKeys, event.key);
    if (event.down) heldKeys.push_back(event.key);
    // While another pointer holds the stick, keys are recorded but move nothing.
    if (holder && holder != kKeyboard) return;

    const Vec2 center = FrameOf(Self()).onScreen.Center();
    if (heldKeys.empty()) {
        if (std::exchange(holder, std::nullopt)) OnPointerUp({center, center});
        return;
    }
    const Pointer pointer{center + DirectionOf(heldKeys.back()) * keyReach, center};
    if (std::exchange(holder, kKeyboard)) {
        OnDrag(pointer);
    } else {
        OnPointerDown(pointer);
    }
}

}  // namespace engine::ui
