/*
 * Answers box sweeps and tracks trigger contacts over the colliders filed in the grid. A sweep
 * grows each candidate's bounds by the moving box's half extents, which leaves a plain line to
 * test, and walks the grid in short stretches while hits shorten its reach. A step collects the
 * touching pairs around the bodies' colliders, puts them in place of the last step's list and
 * reports the difference, ends before beginnings.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

/// A cast looks no farther than this, however wide the world is.
constexpr float kLongestCast = 1000;

/// The stretch of a line that lies inside a box, as distances along it.
struct Crossing {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
};

// The line is inside the box where it lies between the faces of all three axes at once, so each
// axis narrows the stretch. For a box from 4 to 6 on x and a line from 0 along +x that fits on y
// and z, it enters at 4 and leaves at 6.
std::optional<Crossing> Cross(const Bounds& box, Vec3 origin, Vec3 direction) {
    Crossing crossing;
    for (int axis = 0; axis < 3; ++axis) {
        const float toMin = box.min[axis] - origin[axis];
        const float toMax = box.max[axis] - origin[axis];
        // A rotation by a right angle leaves rounding noise on the other axes.
        if (std::abs(direction[axis]) < 1e-5f) {
            if (toMin > 0 || toMax < 0) return std::nullopt;
            continue;
        }
        const float a = toMin / direction[axis];
        const float b = toMax / direction[axis];
        // A negative direction meets the max face first, so the two distances are sorted here.
        crossing.enter = std::max(crossing.enter, std::min(a, b));
        crossing.leave = std::min(crossing.leave, std::max(a, b));
    }
    if (crossing.enter > crossing.leave) return std::nullopt;
    return crossing;
}

/// Any shape here is a box grown by a radius: a box has no radius and a sphere no box.
struct Shape {
    Shape(const Collider& collider, const Bounds& bounds)
        : radius(dynamic_cast<const SphereCollider*>(&collider) ? bounds.Size().x / 2 : 0),
          core(bounds.Grown(Vec3(-radius))) {}

    // Must stay declared before core, whose initializer reads it. Bounds 2 wide give a sphere a
    // radius of 1 and shrink its core to a point.
    float radius;
    Bounds core;
};

// The gap is 0 on axes where the cores overlap, so its length is the shortest distance between
// them: gaps of 3 and 4 on two axes make 5, which radii of 2 and 3 just bridge.
bool Touch(const Shape& a, const Shape& b) {
    const Vec3 gap = glm::max(glm::max(a.core.min - b.core.max, b.core.min - a.core.max), 0.0f);
    return glm::length(gap) <= a.radius + b.radius;
}

}  // namespace

std::optional<CastHit> Physics::BoxCast(Vec3 origin, Vec3 halfExtents, Vec3 direction, LayerMask layers,
                                        float maxDistance) const {
    direction = Normalized(direction);
    if (direction == Vec3(0) || !IsFinite(origin)) return std::nullopt;
    const auto inWorld = Cross(grid.Extent().Grown(halfExtents), origin, direction);
    if (!inWorld) return std::nullopt;
    maxDistance = std::min({maxDistance, inWorld->leave, kLongestCast});

    std::optional<CastHit> nearest;
    const auto consider = [&](Collider& collider, const Bounds& bounds) {
        if (collider.isTrigger || !(layers & MaskOf(collider.Self().layer))) return;
        const auto crossing = Cross(bounds.Grown(halfExtents), origin, direction);
        // A negative enter is an overlap at the start or a box already behind. A second visit to
        // the same collider changes nothing, as its distance is the same.
        if (!crossing || crossing->enter < 0 || crossing->enter > maxDistance) return;
        nearest = {collider, crossing->enter};
        // This also ends the walk early: after a hit at 3.5, the stretch that would start at 4 is
        // not visited.
        maxDistance = crossing->enter;
    };

    // One square's length at a time, so that a near hit costs the same on any map.
    for (float from = 0; from <= maxDistance; from += ColliderGrid::kSquareSize) {
        const float to = std::min(from + ColliderGrid::kSquareSize, maxDistance);
        const Bounds start = Bounds::Around(origin + direction * from, halfExtents);
        grid.VisitNear(start.Joined(Bounds::Around(origin + direction * to, halfExtents)),
                       std::ref(consider));
    }
    return nearest;
}

void Physics::IgnoreLayerCollision(Layer a, Layer b) {
    // Set both ways, since FindContacts looks up only the layer of the body it started from.
    ignored[static_cast<int>(a)] |= MaskOf(b);
    ignored[static_cast<int>(b)] |= MaskOf(a);
}

void Physics::Step() {
    std::vector<Contact> now;
    for (const RigidBody* body : bodies) {
        for (const auto& component : body->Self().Components()) {
            const auto* collider = dynamic_cast<const Collider*>(component.get());
            if (collider && collider->Shown()) FindContacts(*collider, now);
        }
    }

    // The loops below run over local lists, so a callback that leads to a change of the members
    // does not disturb them.
    const std::vector<Contact> before = std::exchange(contacts, now);
    for (const Contact& contact : before) {
        if (std::ranges::count(now, contact) == 0) Report(contact, &Component::OnTriggerExit);
    }
    for (const Contact& contact : now) {
        if (std::ranges::count(before, contact) == 0) Report(contact, &Component::OnTriggerEnter);
    }
}

bool Physics::Contact::operator==(const Contact& contact) const {
    return (body == contact.body && other == contact.other) ||
           (body == contact.other && other == contact.body);
}

void Physics::FindContacts(const Collider& collider, std::vector<Contact>& found) const {
    Object& body = collider.Self();
    const Bounds bounds = collider.WorldBounds();
    const auto consider = [&](const Collider& other, const Bounds& otherBounds) {
        if (!(collider.isTrigger || other.isTrigger) || &other.Self() == &body) return;
        if (ignored[static_cast<int>(body.layer)] & MaskOf(other.Self().layer)) return;
        if (!bounds.Overlaps(otherBounds) || !Touch({collider, bounds}, {other, otherBounds})) return;
        const Contact contact{body, other.Self()};
        // The same pair can turn up again through a repeated visit, a second collider on either
        // object, or a search from the other body.
        if (std::ranges::count(found, contact) == 0) found.push_back(contact);
    };
    grid.VisitNear(bounds, std::ref(consider));
}

void Physics::Report(const Contact& contact, void (Component::*callback)(Object&)) {
    // The second turn swaps the roles, so that each object's components hear of the other.
    for (const auto& [listener, other] : {contact, Contact{contact.other, contact.body}}) {
        // By index, because a callback may add components or destroy either object.
        for (std::size_t index = 0; listener && other && index < listener->Components().size(); ++index) {
            Component& component = *listener->Components()[index];
            Object& touched = *other;
            if (component.Shown()) LogExceptions([&] { (component.*callback)(touched); });
        }
    }
}

}  // namespace engine
