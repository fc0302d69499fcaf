#pragma once

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/service.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_grid.h"

namespace engine {

struct CastHit {
    Ref<Collider> collider;
    /// How far the box travelled before it touched.
    float distance = 0;
};

/// Queries and trigger contacts over the colliders that are shown.
class Physics : public Service<Physics> {
public:
    /// Sweeps a box, or a ray when `halfExtents` is zero, and gives the nearest hit. It passes through
    /// trigger volumes and through colliders that it overlaps from the start. A sphere is hit at its bounds.
    std::optional<CastHit> BoxCast(Vec3 origin, Vec3 halfExtents, Vec3 direction,
                                   LayerMask layers = kAllLayers,
                                   float maxDistance = std::numeric_limits<float>::infinity()) const;

    /// Objects on these two layers no longer make contact with each other.
    void IgnoreLayerCollision(Layer a, Layer b);

    /// Reports the contacts that began or ended since the last step, once for each pair of objects.
    void Step();

private:
    friend class Collider;
    friend class RigidBody;

    struct Contact {
        Ref<Object> body;
        Ref<Object> other;

        bool operator==(const Contact& contact) const;
    };

    void FindContacts(const Collider& collider, std::vector<Contact>& found) const;
    static void Report(const Contact& contact, void (Component::*callback)(Object&));

    ColliderGrid grid;
    std::vector<RigidBody*> bodies;
    std::vector<Contact> contacts;
    std::array<LayerMask, kLayerCount> ignored{};
};

}  // namespace engine
