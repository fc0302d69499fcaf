#pragma once

#include <map>
#include <optional>

#include "engine/core/scheduler.h"
#include "engine/core/service.h"
#include "engine/core/template.h"

namespace engine {

/// The state behind scene.h, template.h, time.h and screen.h, which is how a game reaches it.
class World : public Service<World> {
public:
    World();
    ~World();

    /// Moves the clock on by `elapsed` seconds, capped, and returns how many physics steps that brings.
    int BeginFrame(float elapsed);
    /// Destruction, then the scene change.
    void EndFrame();
    /// Destroys every object, kept ones too.
    void Clear();

    void DestroyAt(Object& object, double due) { doomed.push_back({object, due}); }
    /// Keeps a destroyed object's memory until no callback of it can be on the stack.
    void Bury(std::unique_ptr<Object> object) { buried.push_back(std::move(object)); }

    struct Clock {
        double time = 0;
        float deltaTime = 0;
        std::uint64_t frame = 0;
    };

    struct Scene {
        std::string name;
        /// Empty until the scene is built.
        Ref<Object> root;
    };

    Clock clock;
    Scheduler scheduler;
    glm::ivec2 devicePixels;
    std::map<std::string, Template, std::less<>> templates;
    std::map<std::string, Builder, std::less<>> sceneBuilders;

    /// Holds the roots of the active scene, of a preloaded one and of the kept objects.
    Object top{""};
    Ref<Object> keptRoot;
    Scene active;
    std::optional<Scene> next;
    bool holdNext = false;

    void RequestScene(std::string_view name, bool hold);

private:
    struct Doomed {
        Ref<Object> object;
        double due;
    };

    void DestroyDoomed();
    void ChangeScene();

    std::uint64_t physicsSteps = 0;
    std::vector<Doomed> doomed;
    std::vector<std::unique_ptr<Object>> buried;
};

}  // namespace engine
