#include "engine/runtime/engine.h"

#include "engine/core/log.h"

namespace engine {

Engine::Engine(const EngineOptions& options)
    : resources(options.resourceFolder),
      settings(options.dataFolder),
      device(options.dataFolder),
      audio(options.openSoundDevice) {}

Engine::~Engine() {
    // Components go first, while the systems that their callbacks use are still there.
    world.Clear();
}

void Engine::Step(float elapsed) {
    const int physicsSteps = world.BeginFrame(elapsed);
    input.BeginFrame();
    interface.router.Dispatch(input);
    for (int step = 0; step < physicsSteps; ++step) {
        world.scheduler.RunFixedUpdates();
        physics.Step();
    }
    world.scheduler.RunFrame();
    world.EndFrame();
    LogExceptions([this] { interface.Refresh(); });
}

}  // namespace engine
