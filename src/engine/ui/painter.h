#pragma once

#include <memory>

namespace engine::ui {

/// Draws the interface over the window's contents. It needs the window's context for as long as it exists.
class Painter {
public:
    Painter();
    ~Painter();

    /// Gathers and rasterises the shown widgets. Returns whether they may look different from the last time.
    bool Prepare();
    /// What was last prepared.
    void Draw();

private:
    class Tools;

    std::unique_ptr<Tools> tools;
};

}  // namespace engine::ui
