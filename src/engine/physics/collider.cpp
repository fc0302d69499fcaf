/*
 * Keeps the collider grid and the list of rigid bodies in step with what is shown, and works out
 * the world bounds that the grid files colliders by.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/physics.h"

namespace engine {

void Collider::OnShow() {
    Physics::Get().grid.Place(*this, WorldBounds());
}

void Collider::OnHide() {
    Physics::Get().grid.Remove(*this);
}

void Collider::OnMoved() {
    OnShow();
}

void BoxCollider::Reshape(Vec3 newSize) {
    size = newSize;
    // A hidden collider must stay out of the grid; OnShow will use the new size.
    if (Shown()) OnMoved();
}

Bounds BoxCollider::WorldBounds() const {
    const Vec3 half = glm::abs(size * Self().Scale()) * 0.5f;
    const Quat turn = Self().Rotation();
    // Adds up how far each turned half axis reaches along the world axes. Half sizes of 1 turned
    // 45 degrees about the up axis give about 1.41 in x and z.
    const Vec3 extents =
        glm::abs(turn * kRight) * half.x + glm::abs(turn * kUp) * half.y + glm::abs(turn * kForward) * half.z;
    return Bounds::Around(Self().ToWorld(center), extents);
}

Bounds SphereCollider::WorldBounds() const {
    const Vec3 scale = glm::abs(Self().Scale());
    return Bounds::Around(Self().ToWorld(center), Vec3(radius * std::max({scale.x, scale.y, scale.z})));
}

void RigidBody::OnShow() {
    Physics::Get().bodies.push_back(this);
}

void RigidBody::OnHide() {
    std::erase(Physics::Get().bodies, this);
}

}  // namespace engine
