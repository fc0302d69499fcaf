#pragma once

#include "engine/ui/control.h"

namespace engine::ui {

/// Base of an on-screen joystick. The arrows and WASD act as a pointer that presses, drags and lets go beside
/// its centre, so a derived class handles pointers alone. The newest held key wins.
class Stick : public Control {
public:
    Stick();

    /// How far from the centre a key presses, in reference pixels.
    float keyReach = 64;

private:
    void OnKey(const KeyEvent& event) final;

    /// Oldest first.
    std::vector<Key> heldKeys;
};

}  // namespace engine::ui
