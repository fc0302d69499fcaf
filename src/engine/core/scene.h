#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/template.h"

namespace engine {

/// `build` fills the scene's root. It may run a while before the scene opens. A second name alike throws.
void RegisterScene(const std::string& name, Builder build);
std::vector<std::string> SceneNames();

/// Replaces the active scene at the end of this frame; the last request of a frame wins. A name that is not
/// registered is logged, and the scene stays.
void LoadScene(std::string_view name);

/// Builds the scene at the end of this frame and holds it back. Any scene change drops it.
void PreloadScene(std::string_view name);
/// 0 until the preloaded scene is built, then 0.9 while it is held.
float PreloadProgress();
/// Opens the preloaded scene at the end of this frame.
void ActivatePreloadedScene();

/// Empty before the first scene.
const std::string& ActiveSceneName();
/// The parent of the active scene's top-level objects. Each load makes a new one, so a Ref to it tells
/// whether the scene has changed.
Object& SceneRoot();

/// Moves `object` to the top level, outside any scene.
void KeepAcrossScenes(Object& object);

/// Visits every active object, parents first and the scene's before the kept ones, until `visit` returns
/// false. `visit` must not change the tree.
void VisitActiveObjects(const std::function<bool(Object&)>& visit);

/// The first T on an active object. This walks the whole tree: keep the result.
template <class T>
T* FindComponent() {
    T* found = nullptr;
    VisitActiveObjects([&](Object& object) { return (found = object.Get<T>()) == nullptr; });
    return found;
}

/// One T for each active object that has any.
template <class T>
std::vector<T*> FindComponents() {
    std::vector<T*> found;
    VisitActiveObjects([&](Object& object) {
        if (T* match = object.Get<T>()) found.push_back(match);
        return true;
    });
    return found;
}

}  // namespace engine
