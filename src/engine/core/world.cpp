#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

namespace engine {

World::World() : devicePixels(kReferenceScreen) {
    top.active = true;
    keptRoot = top.AddChild("");
    active.root = top.AddChild("");
}

World::~World() = default;

int World::BeginFrame(float elapsed) {
    clock.deltaTime = std::clamp(elapsed, 0.0f, kLongestFrame);
    clock.time += clock.deltaTime;
    ++clock.frame;

    int steps = 0;
    for (; Reached(static_cast<double>(physicsSteps + 1) * kPhysicsStep); ++physicsSteps) ++steps;
    return steps;
}

void World::EndFrame() {
    DestroyDoomed();
    ChangeScene();
    scheduler.Sweep();
    buried.clear();
}

void World::Clear() {
    if (active.root) active.root->DestroyNow();
    while (!top.children.empty()) top.children.back()->DestroyNow();
    scheduler.Sweep();
    buried.clear();
}

void World::RequestScene(std::string_view name, bool hold) {
    if (!sceneBuilders.contains(name)) {
        LogError("there is no scene named {}", name);
        return;
    }
    if (next && next->root) next->root->DestroyNow();
    next = Scene{std::string(name), nullptr};
    holdNext = hold;
}

void World::DestroyDoomed() {
    // A destruction callback may doom more objects, which go in this frame too.
    for (std::size_t index = 0; index < doomed.size(); ++index) {  // NOLINT(modernize-loop-convert)
        if (doomed[index].object && Reached(doomed[index].due)) doomed[index].object->DestroyNow();
    }
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.object; });
}

void World::ChangeScene() {
    if (next && !next->root) {
        LogExceptions([this] { next->root = top.AddDormantChild("", sceneBuilders.at(next->name)); });
        if (!next->root) next.reset();
    }
    if (!next || holdNext) return;

    Scene opening = *std::exchange(next, std::nullopt);
    active.root->DestroyNow();
    active = std::move(opening);
    active.root->Wake();
}

}  // namespace engine
