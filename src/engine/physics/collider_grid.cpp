/*
 * Files colliders under the squares of an x-z grid that their bounds cover, so that a query looks
 * only at the squares near it. `entries` holds one record per collider, and the lists in `squares`
 * point to those records, so Place and Remove change both together.
 */
#include "engine/physics/collider_grid.h"

#include <cmath>

namespace engine {
namespace {

/// Whatever lies farther out shares the outermost squares, which keeps every loop over squares bounded.
constexpr float kFarthestSquare = 256;

int SquareOf(float coordinate) {
    const float square = std::floor(coordinate / ColliderGrid::kSquareSize);
    // Clamped before the cast, since converting a float beyond the range of int is undefined.
    return static_cast<int>(std::fmin(std::fmax(square, -kFarthestSquare), kFarthestSquare));
}

}  // namespace

ColliderGrid::Squares ColliderGrid::Squares::Under(const Bounds& bounds) {
    return {{SquareOf(bounds.min.x), SquareOf(bounds.min.z)},
            {SquareOf(bounds.max.x), SquareOf(bounds.max.z)}};
}

template <class Action>
void ColliderGrid::Squares::ForEach(Action action) const {
    for (int y = first.y; y <= last.y; ++y) {
        // Both numbers lie within 256 of zero, so no two squares share a key.
        for (int x = first.x; x <= last.x; ++x) action(static_cast<std::uint32_t>(x + y * 0x10000));
    }
}

void ColliderGrid::Place(Collider& collider, const Bounds& bounds) {
    if (!IsFinite(bounds.min) || !IsFinite(bounds.max)) return Remove(collider);
    // Only grows while the grid holds anything; Remove does not shrink it.
    extent = entries.empty() ? bounds : extent.Joined(bounds);

    Entry& entry = entries[&collider];
    const Squares under = Squares::Under(bounds);
    if (under != entry.squares) {
        Unfile(entry);
        under.ForEach([&](std::uint32_t key) { squares[key].push_back(&entry); });
    }
    // Assigned in place, so the pointers in the lists stay right. Unfile above still needed the
    // old squares.
    entry = {&collider, bounds, under};
}

void ColliderGrid::Remove(Collider& collider) {
    const auto found = entries.find(&collider);
    if (found == entries.end()) return;
    Unfile(found->second);
    entries.erase(found);
}

void ColliderGrid::VisitNear(const Bounds& area,
                             const std::function<void(Collider&, const Bounds&)>& visit) const {
    // A collider that covers several of these squares is visited once for each. `visit` must not
    // place or remove colliders, which would change the lists during the loop.
    Squares::Under(area).ForEach([&](std::uint32_t key) {
        const auto square = squares.find(key);
        if (square == squares.end()) return;
        for (const Entry* entry : square->second) visit(*entry->collider, entry->bounds);
    });
}

void ColliderGrid::Unfile(const Entry& entry) {
    entry.squares.ForEach([&](std::uint32_t key) {
        const auto square = squares.find(key);
        std::erase(square->second, &entry);
        if (square->second.empty()) squares.erase(square);
    });
}

}  // namespace engine
