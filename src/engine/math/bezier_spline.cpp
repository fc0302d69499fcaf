#include "engine/math/bezier_spline.h"

#include <algorithm>

namespace engine {
namespace {

/// The last step of de Casteljau's construction: a line that touches the curve at `point`.
struct Tangent {
    Vec3 point{0};
    Vec3 along{0};
};

Tangent TangentAt(const std::vector<Vec3>& points, float t) {
    if (points.size() < 4) return {};
    const std::size_t curves = (points.size() - 1) / 3;
    const float scaled = Clamp01(t) * static_cast<float>(curves);
    const std::size_t curve = std::min(static_cast<std::size_t>(scaled), curves - 1);
    t = scaled - static_cast<float>(curve);

    const Vec3* p = &points[curve * 3];
    const Vec3 middle = Lerp(p[1], p[2], t);
    const Vec3 from = Lerp(Lerp(p[0], p[1], t), middle, t);
    const Vec3 to = Lerp(middle, Lerp(p[2], p[3], t), t);
    return {Lerp(from, to, t), to - from};
}

}  // namespace

Vec3 BezierSpline::Point(float t) const {
    return TangentAt(points, t).point;
}

Vec3 BezierSpline::Direction(float t) const {
    return Normalized(TangentAt(points, t).along);
}

}  // namespace engine
