#pragma once

#include "engine/core/object.h"
#include "engine/math/bounds.h"

namespace engine {

/// A shape that casts hit and trigger volumes feel. Set its fields in the template, or through Reshape().
class Collider : public Component {
public:
    /// In the object's space.
    Vec3 center{0};
    /// A trigger volume blocks nothing and reports the rigid bodies that enter and leave it.
    bool isTrigger = false;

    /// Valid whether or not the collider is shown.
    virtual Bounds WorldBounds() const = 0;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnMoved() override;
};

/// Collides as its world bounds, which is exact while the object is turned by right angles.
class BoxCollider final : public Collider {
public:
    Vec3 size{1};

    void Reshape(Vec3 newSize);
    Bounds WorldBounds() const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    Bounds WorldBounds() const override;
};

/// Marks an object that moves among trigger volumes. There are no forces: it goes where it is put.
class RigidBody final : public Component {
public:
    void MovePosition(Vec3 position) { Self().SetPosition(position); }

private:
    void OnShow() override;
    void OnHide() override;
};

}  // namespace engine
