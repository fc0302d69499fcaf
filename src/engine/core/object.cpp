/*
 * Keeps the scene tree consistent as objects move, switch on and off, change parents and die.
 * World placements and active flags are derived from the parent's, so each change is made locally
 * and then spread downwards. Activation settles the flags of the whole subtree before CatchUp runs
 * callbacks, and destruction hides, notifies, expires and detaches, in that order.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include <cxxabi.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {

/// A parent flattened along an axis leaves nothing to undo there.
Vec3 Unscale(Vec3 value, Vec3 scale) {
    for (int axis = 0; axis < 3; ++axis) {
        if (scale[axis] != 0) value[axis] /= scale[axis];
    }
    return value;
}

// The inverse of ToWorld, undoing its steps backwards. With a parent at x = 10, scale 2 and no
// rotation, world x = 14 becomes 4, then 2. The conjugate is an inverse only for a unit rotation.
Vec3 ToLocal(const Placement& space, Vec3 point) {
    return Unscale(glm::conjugate(space.rotation) * (point - space.position), space.scale);
}

}  // namespace

void Object::SetActive(bool value) {
    activeSelf = value;
    RefreshActive();
}

void Object::Destroy(float delay) {
    World::Get().DestroyAt(*this, Time() + delay);
}

void Object::DestroyNow() {
    // A second call does nothing, nor does a call on a root, which has no parent to be detached
    // from.
    if (dying || !parent) return;
    dying = true;
    // Hides the subtree first, so OnHide comes before OnDestroy.
    RefreshActive();

    std::vector<Ref<Component>> all;
    CollectComponents(all);
    for (const Ref<Component>& component : all) {
        // Clearing `created` before the call keeps OnDestroy to one run, even if a callback
        // destroys part of this subtree itself.
        if (component && std::exchange(component->created, false))
            LogExceptions([&] { component->OnDestroy(); });
    }

    // Refs are emptied only after the callbacks, which can therefore still follow them.
    ExpireAll();
    World::Get().Bury(Detach());
}

Object& Object::AddChild(std::string childName) {
    Object& child = AddDormantChild(std::move(childName), [](Object&) {});
    child.Wake();
    return child;
}

void Object::SetParent(Object* newParent) {
    if (!newParent) newParent = &*World::Get().active.root;
    // The walk starts at the new parent itself, so it catches this object as well as anything
    // below it.
    for (const Object* above = newParent; above; above = above->parent) {
        if (above == this) throw std::logic_error(name + " cannot be placed under itself");
    }
    if (dying || Expired()) return;

    const Placement& space = newParent->world;
    // Solves for the local placement that gives the present world one: world scale 4 under a
    // parent of scale 2 becomes local scale 2.
    local = {ToLocal(space, world.position), glm::conjugate(space.rotation) * world.rotation,
             Unscale(world.scale, space.scale)};
    // Under the same parent, this moves the object to the end of the list.
    newParent->children.push_back(Detach());
    parent = newParent;
    RefreshPlacement();
    RefreshActive();
}

Object* Object::Find(std::string_view wanted) const {
    for (const auto& child : children) {
        if (child->name == wanted) return child.get();
        if (Object* match = child->Find(wanted)) return match;
    }
    return nullptr;
}

void Object::SetLocalPosition(Vec3 position) {
    local.position = position;
    RefreshPlacement();
}

void Object::SetLocalRotation(Quat rotation) {
    // Kept at unit length because ToLocal and SetRotation use the conjugate as the inverse.
    local.rotation = glm::normalize(rotation);
    RefreshPlacement();
}

void Object::SetLocalScale(Vec3 scale) {
    local.scale = scale;
    RefreshPlacement();
}

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(parent ? ToLocal(parent->world, position) : position);
}

void Object::SetRotation(Quat rotation) {
    SetLocalRotation(parent ? glm::conjugate(parent->world.rotation) * rotation : rotation);
}

Component& Object::Attach(std::unique_ptr<Component> component) {
    static std::uint64_t nextSerial = 0;
    Component& added = *components.emplace_back(std::move(component));
    added.self = this;
    // Serials rise across all objects, which lets RefreshActive order callbacks by attachment.
    added.serial = nextSerial++;
    added.CatchUp();
    return added;
}

void Object::ThrowMissing(const std::type_info& type) const {
    // The demangled name is allocated with malloc, hence std::free. It is null on failure, and the
    // raw name is used.
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    throw std::logic_error(fmt::format("{} has no {}", name, readable ? readable.get() : type.name()));
}

Object& Object::AddDormantChild(std::string childName, const std::function<void(Object&)>& build) {
    Object& child = *children.emplace_back(std::make_unique<Object>(std::move(childName)));
    child.parent = this;
    // A new child's local placement is the identity, so its world placement equals its parent's.
    child.world = world;
    child.dormant = true;
    try {
        build(child);
    } catch (...) {
        // Dropping the returned pointer frees the half-built child and everything below it.
        child.Detach();
        throw;
    }
    return child;
}

void Object::Wake() {
    dormant = false;
    RefreshActive();
}

std::unique_ptr<Object> Object::Detach() {
    // Needs a parent. Placement and active flags are left as they were, for the caller to refresh.
    auto& siblings = std::exchange(parent, nullptr)->children;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Object>::get);
    // Ownership moves out before the erase, which would otherwise delete this object.
    std::unique_ptr<Object> self = std::move(*place);
    siblings.erase(place);
    return self;
}

void Object::RefreshPlacement() {
    world = local;
    if (parent) {
        // Reads the parent's world placement, which must be current, so the recursion refreshes a
        // parent before its children.
        world = {parent->ToWorld(local.position), parent->world.rotation * local.rotation,
                 parent->world.scale * local.scale};
    }
    for (const auto& component : components) {
        if (component->shown) component->OnMoved();
    }
    for (const auto& child : children) child->RefreshPlacement();
}

void Object::RefreshActive() {
    // Every flag is settled before the first callback, which may look at any other object of the tree.
    std::vector<Ref<Component>> changed;
    SpreadActive(changed);
    std::ranges::sort(changed, {}, [](const Ref<Component>& component) { return component->serial; });
    for (const Ref<Component>& component : changed) {
        // An earlier callback may have destroyed this component, which empties its Ref.
        if (component) component->CatchUp();
    }
}

void Object::SpreadActive(std::vector<Ref<Component>>& changed) {
    const bool value = activeSelf && !dormant && !dying && parent && parent->active;
    // Children depend on this flag alone from above, so when it stays the same the subtree needs
    // no visit.
    if (value == active) return;
    active = value;
    for (const auto& component : components) {
        // Ends routines even of components that are switched off, which CatchUp would not report
        // as hidden.
        if (!active) ++component->routineEpoch;
        changed.emplace_back(*component);
    }
    for (const auto& child : children) child->SpreadActive(changed);
}

void Object::CollectComponents(std::vector<Ref<Component>>& all) {
    for (const auto& component : components) all.emplace_back(*component);
    for (const auto& child : children) child->CollectComponents(all);
}

void Object::ExpireAll() {
    Expire();
    for (const auto& component : components) component->Expire();
    for (const auto& child : children) child->ExpireAll();
}

}  // namespace engine
