#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "support/child_process.h"

/// An X display of its own, with a mouse and a keyboard, that one window of the game fills.
/// Places are in reference pixels, as EngineRig gives them.
class Desktop {
public:
    /// The window's size, small so that software drawing keeps up.
    static constexpr const char* kSize = "640x360";

    Desktop();
    ~Desktop();

    /// `command`, made to run on this display.
    std::vector<std::string> On(const std::vector<std::string>& command) const;

    /// There is no window manager to do it.
    void FocusWindow() const {
        Xdotool({"search", "--sync", "--onlyvisible", "--name", "Tilebang", "windowfocus", "--sync"});
    }
    void Type(const std::string& text) const { Xdotool({"type", text}); }
    void Tap(const std::string& key) const { Xdotool({"key", key}); }
    void Click(engine::Vec2 place) const;
    /// Clicks, and waits for that to change the picture around `revealed`.
    void ClickToReveal(engine::Vec2 place, engine::Vec2 revealed) const;
    /// The picture of a square around `place`, as the screen shows it now.
    std::string PixelsAround(engine::Vec2 place) const;

private:
    void Xdotool(std::vector<std::string> words) const;

    TemporaryFolder frameBuffer;
    ChildProcess xvfb;
    std::string display;
};
