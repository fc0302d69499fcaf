#pragma once

#include <memory>

namespace engine::ui {

struct EarlyPoster;

/// Draws the interface over the window's contents. It needs the window's context for as long as it exists.
class Painter {
public:
    explicit Painter(EarlyPoster& backdrop);
    ~Painter();

    /// Uses each shader once, which is when a driver may compile it. Otherwise that would fall to the first
    /// button that turns grey, or box that grows. Call it between frames.
    void WarmUp();

    /// Gathers and rasterises the shown widgets. Returns whether they may look different from the last time.
    bool Prepare();
    /// What was last prepared.
    void Draw();

private:
    class Tools;

    std::unique_ptr<Tools> tools;
};

}  // namespace engine::ui
