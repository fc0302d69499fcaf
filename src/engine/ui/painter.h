#pragma once

#include <memory>

namespace engine::ui {

/// Draws the interface over the window's contents. It needs the window's context for as long as it exists.
class Painter {
public:
    Painter();
    ~Painter();

    void Draw();

private:
    class Tools;

    std::unique_ptr<Tools> tools;
};

}  // namespace engine::ui
