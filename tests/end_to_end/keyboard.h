#pragma once

#include <array>
#include <utility>

#include "engine/input/input.h"
#include "server/rules/grid.h"

/// The keys of a match. They run no frame themselves, and take effect in the next.
class Keyboard {
public:
    /// Holds that arrow key and no other.
    void Steer(server::Direction direction) {
        if (direction == held) return;
        PostArrow(std::exchange(held, direction), false);
        PostArrow(direction, true);
    }
    server::Direction Held() const { return held; }

    static void Tap(engine::Key key) {
        engine::Input::Get().Post(engine::KeyEvent{key, true});
        engine::Input::Get().Post(engine::KeyEvent{key, false});
    }

private:
    static void PostArrow(server::Direction direction, bool down) {
        using engine::Key;
        constexpr std::array kArrows{Key::Up, Key::Down, Key::Left, Key::Right};
        if (direction == server::Direction::Stop) return;
        engine::Input::Get().Post(engine::KeyEvent{kArrows.at(static_cast<int>(direction) - 1), down});
    }

    server::Direction held = server::Direction::Stop;
};
