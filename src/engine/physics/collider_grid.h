#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/math/bounds.h"

namespace engine {

class Collider;

/// Files colliders under the squares of ground that they cover, so that a query looks only at its neighbours.
class ColliderGrid {
public:
    static constexpr float kSquareSize = 2;

    /// Adds the collider, or files it anew after a move.
    void Place(Collider& collider, const Bounds& bounds);
    void Remove(Collider& collider);

    /// Visits every collider near `area`, some more than once, with its world bounds.
    void VisitNear(const Bounds& area, const std::function<void(Collider&, const Bounds&)>& visit) const;

    /// Holds every collider placed since the grid was last empty.
    const Bounds& Extent() const { return extent; }

private:
    struct Squares {
        glm::ivec2 first{0};
        glm::ivec2 last{-1};

        static Squares Under(const Bounds& bounds);
        template <class Action>
        void ForEach(Action action) const;
        bool operator==(const Squares&) const = default;
    };

    struct Entry {
        Collider* collider = nullptr;
        Bounds bounds;
        Squares squares;
    };

    void Unfile(const Entry& entry);

    std::unordered_map<const Collider*, Entry> entries;
    std::unordered_map<std::uint32_t, std::vector<const Entry*>> squares;
    Bounds extent;
};

}  // namespace engine
