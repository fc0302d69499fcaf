#pragma once

#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/runtime/display.h"

/// Draws for real, into a window that is on no screen. Create it after the rig.
class OffscreenDisplay {
public:
    explicit OffscreenDisplay(glm::ivec2 size) : display(Open(size)) {
        display.window.PumpEvents(engine::Input::Get());
    }

    void Draw() { display.Draw(); }

private:
    static engine::Display Open(glm::ivec2 size) {
#ifdef __SANITIZE_ADDRESS__
        // The graphics driver never frees what it allocates as it loads.
        const __lsan::ScopedDisabler driverLeaks;
#endif
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return {"Test", size};
    }

    engine::Display display;
};
