#include "engine/core/scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/world.h"

namespace engine {
namespace {

bool Visit(Object& object, const std::function<bool(Object&)>& visit) {
    if (!object.Active()) return true;
    return visit(object) &&
           std::ranges::all_of(object.Children(), [&](const auto& child) { return Visit(*child, visit); });
}

}  // namespace

void RegisterScene(const std::string& name, Builder build) {
    if (!World::Get().sceneBuilders.emplace(name, std::move(build)).second) {
        throw std::invalid_argument("two scenes named " + name);
    }
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& scene : World::Get().sceneBuilders) names.push_back(scene.first);
    return names;
}

void LoadScene(std::string_view name) {
    World::Get().RequestScene(name, false);
}

void PreloadScene(std::string_view name) {
    World::Get().RequestScene(name, true);
}

float PreloadProgress() {
    const auto& next = World::Get().next;
    return next && next->root ? 0.9f : 0;
}

void ActivatePreloadedScene() {
    World::Get().holdNext = false;
}

const std::string& ActiveSceneName() {
    return World::Get().active.name;
}

Object& SceneRoot() {
    return *World::Get().active.root;
}

void KeepAcrossScenes(Object& object) {
    object.SetParent(World::Get().keptRoot.Get());
}

void VisitActiveObjects(const std::function<bool(Object&)>& visit) {
    for (const Ref<Object>& root : {World::Get().active.root, World::Get().keptRoot}) {
        if (root && !Visit(*root, visit)) return;
    }
}

}  // namespace engine
