#pragma once

#include <memory>

namespace engine {

/// Draws what the main camera sees, in five draw calls, or six on a few processors. It lives within the life
/// of a window's GL context.
class Renderer {
public:
    Renderer();
    ~Renderer();

    /// Begins a frame: resets FrameDrawStats(), clears the window and draws the scene. Afterwards the
    /// viewport is the window, and depth testing and blending are off.
    void Draw();

    /// Compiles the shaders now, if the first camera has not yet made that happen. Call it between frames.
    void WarmUp();

private:
    class Passes;

    /// Made late, so that the start-up screen waits for no shader.
    std::unique_ptr<Passes> passes;
};

}  // namespace engine
