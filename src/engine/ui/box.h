/*
 * Describes a rectangle by two corners, which no operation puts in order, so one may come out
 * inverted.
 */
#pragma once

#include "engine/math/vector.h"

namespace engine::ui {

/// A rectangle along the screen's axes.
struct Box {
    Vec2 min{0};
    Vec2 max{0};

    static Box Around(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    Vec2 Size() const { return max - min; }
    /// (0, 0) is `min` and (1, 1) is `max`.
    Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
    Vec2 Center() const { return At(Vec2(0.5f)); }
    bool Empty() const { return !(min.x < max.x && min.y < max.y); }
    // The upper edges are outside, so boxes that touch do not both claim a point.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    // Without overlap the result is inverted: 0 to 2 within 5 to 7 gives 5 to 2, which Empty()
    // reports.
    Box Within(const Box& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Box Moved(Vec2 shift) const { return {min + shift, max + shift}; }

    bool operator==(const Box&) const = default;
};

}  // namespace engine::ui
