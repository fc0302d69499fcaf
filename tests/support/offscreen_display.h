#pragma once

#include <cstdlib>

// Clang does not define GCC's macro.
#if !defined(__SANITIZE_ADDRESS__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define __SANITIZE_ADDRESS__  // NOLINT(bugprone-reserved-identifier)
#endif
#endif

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

#ifdef __SANITIZE_ADDRESS__
    // In place of the check at exit, when the driver is unloaded and all that it still held looks leaked.
    ~OffscreenDisplay() {
        __lsan_do_leak_check();
    }
#endif

    void Draw() {
        display.Draw();
    }

    bool Show() {
        return display.Show();
    }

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
