#pragma once

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"

namespace engine {

/// Everything that a game needs but a window. One exists at a time, and its owner is its clock.
class Engine {
public:
    Engine() = default;
    ~Engine();

    /// Runs one frame that follows the last by `elapsed` seconds.
    void Step(float elapsed);

private:
    World world;
    Input input;
    Physics physics;
};

}  // namespace engine
