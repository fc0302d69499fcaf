#pragma once

#include <memory>
#include <string>

#include "engine/input/input.h"

namespace engine {

/// A resizable window with a current OpenGL ES 3 context.
class Window {
public:
    /// Throws std::runtime_error, worded for the player, when there is no display or no OpenGL ES 3.
    Window(const std::string& title, glm::ivec2 size);
    ~Window();

    /// Posts what the player did to `input` and brings the screen's size up to date. Returns false once the
    /// window was closed or the process was told to end.
    bool PumpEvents(Input& input);

    /// Whether it was resized, uncovered or the like since the last Present(), and may have lost its picture.
    bool NeedsPicture() const { return needsPicture; }
    void Present();

private:
    struct Native;

    std::unique_ptr<Native> native;
    bool needsPicture = true;
};

}  // namespace engine
