#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace engine {

/// Cubic Bezier curves end to end. Parameters run from 0 to 1 over the whole spline and are limited to that.
struct BezierSpline {
    /// The start, then two controls and an end for each curve. Without a whole curve, everything is zero.
    std::vector<Vec3> points;
    /// Says that the last point meets the first.
    bool loop = false;

    Vec3 Point(float t) const;
    /// A unit vector.
    Vec3 Direction(float t) const;
};

}  // namespace engine
