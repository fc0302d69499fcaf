#pragma once

#include <string>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/ui/painter.h"
#include "engine/ui/sprite.h"

namespace engine {

/// Shows a running Engine in a window. Create it after the engine.
class Display {
public:
    /// Throws std::runtime_error, worded for the player, when no window can be had.
    /// `backdrop` is the picture that will cover the first screen, if any. Naming it gets that shown sooner.
    Display(const std::string& title, glm::ivec2 size, const ui::Sprite& backdrop = {});

    /// Plays at 60 frames a second until the window is closed or the process is told to end.
    void Run(Engine& engine);

    /// Paints a frame and presents it, unless the window already shows just that, as it does in an idle menu.
    /// Returns whether it did.
    bool Show();
    /// Paints the scene and the interface over it, without presenting them.
    void Draw();

    Window window;

private:
    Display(const std::string& title, glm::ivec2 size, ui::EarlyPoster backdrop);

    void Paint();

    Renderer renderer;
    ui::Painter painter;
    bool showsCamera = false;
};

}  // namespace engine
