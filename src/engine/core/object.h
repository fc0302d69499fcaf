#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layer.h"
#include "engine/math/rotation.h"

namespace engine {

struct Placement {
    Vec3 position{0};
    Quat rotation = kNoRotation;
    Vec3 scale{1};
};

/// A node of the scene tree: a name, a placement and components. Its parent owns it; hold a Ref to it.
class Object final : public Referable {
public:
    explicit Object(std::string name) : name(std::move(name)) {}

    std::string name;
    std::string tag;
    Layer layer = Layer::Default;

    void SetActive(bool value);
    bool ActiveSelf() const { return activeSelf; }
    /// Active itself, under active parents, in the running scene.
    bool Active() const { return active; }

    /// Takes effect at the end of the frame in which `delay` seconds have passed. Until then it is still
    /// found.
    void Destroy(float delay = 0);
    /// Runs the destruction callbacks and empties every Ref at once. The memory lasts to the end of the
    /// frame.
    void DestroyNow();

    /// A top-level object has a nameless root as its parent.
    Object* Parent() const { return parent; }
    std::span<const std::unique_ptr<Object>> Children() const { return children; }
    Object& AddChild(std::string childName);
    /// Keeps the world placement. No parent means the top level of the active scene.
    void SetParent(Object* newParent);
    /// The first object of that name below this one, hidden or not.
    Object* Find(std::string_view wanted) const;

    const Placement& Local() const { return local; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);

    const Placement& InWorld() const { return world; }
    Vec3 Position() const { return world.position; }
    Quat Rotation() const { return world.rotation; }
    Vec3 Scale() const { return world.scale; }
    Vec3 Forward() const { return world.rotation * kForward; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    /// From this object's space to the world's.
    Vec3 ToWorld(Vec3 point) const { return world.position + world.rotation * (world.scale * point); }

    /// On an active object the component's OnCreate runs at once; in a template, when all of it is built.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    /// The first component that is a T, which may be an interface.
    template <class T>
    T* Get() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    /// Like Get(), but a missing component throws.
    template <class T>
    T& Require() const {
        T* match = Get<T>();
        if (!match) ThrowMissing(typeid(T));
        return *match;
    }

    /// Looks at this object, then depth first below it, hidden or not.
    template <class T>
    T* GetInChildren() const {
        if (T* match = Get<T>()) return match;
        for (const auto& child : children) {
            if (T* match = child->GetInChildren<T>()) return match;
        }
        return nullptr;
    }

    std::span<const std::unique_ptr<Component>> Components() const { return components; }

private:
    friend class Template;
    friend class World;

    Component& Attach(std::unique_ptr<Component> component);
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    /// A child that runs no callback, nor does anything below it, until its Wake().
    Object& AddDormantChild(std::string childName, const std::function<void(Object&)>& build);
    void Wake();
    std::unique_ptr<Object> Detach();

    void RefreshPlacement();
    void RefreshActive();
    void SpreadActive(std::vector<Ref<Component>>& changed);
    void CollectComponents(std::vector<Ref<Component>>& all);
    void ExpireAll();

    Object* parent = nullptr;
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;
    Placement local;
    Placement world;
    bool activeSelf = true;
    bool active = false;
    bool dormant = false;
    bool dying = false;
};

}  // namespace engine
