/*
 * Turns a Shape into convex polygons with normals and colours. Unplaced builds the plain form
 * around the origin, Grade tapers and colours it by height, MergeRepeats joins corners that have
 * met, and Shape::Polygons then places the result, drops what has no area and settles the winding.
 * The builders may therefore emit collapsed polygons and corners in either direction, but their
 * normals must point outward, because the winding is judged by them.
 */
#include "engine/render/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/matrix.hpp>

namespace engine {
namespace {

using Corner = Shape::Corner;
using Polygon = Shape::Polygon;
using Polygons = std::vector<Polygon>;

constexpr float kPi = std::numbers::pi_v<float>;
/// The corners of a square, in order around it.
constexpr Vec2 kSquare[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};

Polygon Rectangle(Vec3 half, float y, Vec3 normal) {
    Polygon polygon;
    for (const Vec2 sign : kSquare) polygon.push_back({{sign.x * half.x, y, sign.y * half.z}, normal});
    return polygon;
}

/// A box whose top edges are rounded off by `bevel`, which may be zero.
Polygons Block(Vec3 half, float bevel) {
    // Only x and z of the first argument count here, so the inset narrows the top without lowering
    // it.
    const Polygon top = Rectangle(half - bevel, half.y, kUp);
    const Polygon shoulder = Rectangle(half, half.y - bevel, kUp);
    const Polygon base = Rectangle(half, -half.y, -kUp);
    Polygons polygons{top, base};
    for (int i = 0; i < 4; ++i) {
        const int next = (i + 1) % 4;
        // The middle of two neighbouring corners is the wall's outward direction: (-1, -1) and
        // (-1, 1) give (-1, 0).
        const Vec2 out = (kSquare[i] + kSquare[next]) * 0.5f;
        const auto onWall = [out](const Corner& corner) {
            return Corner{corner.position, {out.x, 0, out.y}};
        };
        polygons.push_back(
            {onWall(base[i]), onWall(base[next]), onWall(shoulder[next]), onWall(shoulder[i])});
        // The normals go from the wall's to the top's, so the strip is shaded as a curve. With a
        // bevel of zero it has no area and is dropped later.
        polygons.push_back({onWall(shoulder[i]), onWall(shoulder[next]), top[next], top[i]});
    }
    return polygons;
}

// Makes 26 polygons: 6 faces, 12 edge strips and 8 corner triangles.
Polygons RoundedBox(Vec3 half, float bevel) {
    // Each corner of the box becomes three, one on each face that meets there.
    const auto corner = [&](int axis, Vec3 signs) {
        Vec3 normal{0};
        normal[axis] = signs[axis];
        // With a half size of 1 and a bevel of 0.25, the corner at signs (1, 1, 1) on the x face
        // lies at (1, 0.75, 0.75).
        return Corner{signs * (half - bevel) + normal * bevel, normal};
    };
    Polygons polygons;
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3;
        const int c = (a + 2) % 3;
        Polygon lowFace;
        Polygon highFace;
        for (const Vec2 sign : kSquare) {
            Vec3 low{-1};
            low[b] = sign.x;
            low[c] = sign.y;
            Vec3 high = low;
            high[a] = 1;
            lowFace.push_back(corner(a, low));
            highFace.push_back(corner(a, high));
            // The strip along axis `a` joins the faces of the other two axes.
            polygons.push_back({corner(b, low), corner(b, high), corner(c, high), corner(c, low)});
            // All three axes pass the same eight corners, so only the first adds their triangles.
            if (a != 0) continue;
            for (const Vec3 end : {low, high})
                polygons.push_back({corner(0, end), corner(1, end), corner(2, end)});
        }
        polygons.insert(polygons.end(), {lowFace, highFace});
    }
    return polygons;
}

/// A point of a round shape's outline. In both vectors x is outward and y is up, within -1..1.
struct Ring {
    Vec2 place;
    Vec2 normal;
};

Polygon Circle(Ring ring, Vec3 half, int sides) {
    Polygon polygon;
    for (int i = 0; i < sides; ++i) {
        // Half a step round, so that a face rather than an edge looks forward.
        const float angle = (static_cast<float>(i) + 0.5f) * 2 * kPi / static_cast<float>(sides);
        const auto swept = [angle](Vec2 v) {
            return Vec3(v.x * std::sin(angle), v.y, v.x * std::cos(angle));
        };
        // Positions are multiplied by the half size but normals divided by it, which keeps them at
        // right angles to a stretched surface.
        polygon.push_back({swept(ring.place) * half, Normalized(swept(ring.normal) / half)});
    }
    return polygon;
}

/// Sweeps `outline`, from bottom to top, around the vertical and closes both ends.
Polygons Lathe(const std::vector<Ring>& outline, Vec3 half, int sides) {
    // The ends have normals of their own, so a flat cap meets the side at a sharp edge. At a
    // sphere's poles the caps shrink to a point and are dropped later.
    Polygons polygons{Circle({outline.front().place, {0, -1}}, half, sides),
                      Circle({outline.back().place, {0, 1}}, half, sides)};
    for (std::size_t ring = 1; ring < outline.size(); ++ring) {
        const Polygon lower = Circle(outline[ring - 1], half, sides);
        const Polygon upper = Circle(outline[ring], half, sides);
        for (int i = 0; i < sides; ++i) {
            const int next = (i + 1) % sides;
            polygons.push_back({lower[i], lower[next], upper[next], upper[i]});
        }
    }
    return polygons;
}

std::vector<Ring> RoundOutline(bool dome, int sides) {
    // Eight sides give a sphere 5 bands and a dome 2.
    const int bands = std::max(2, dome ? (sides + 3) / 4 : sides / 2 + 1);
    std::vector<Ring> outline;
    for (int i = 0; i <= bands; ++i) {
        const float angle =
            Lerp(dome ? 0 : -kPi / 2, kPi / 2, static_cast<float>(i) / static_cast<float>(bands));
        // Rounding can take the cosine just below zero at the poles.
        const Vec2 out{std::max(0.f, std::cos(angle)), std::sin(angle)};
        // A dome covers only the upper half circle, whose heights 0..1 are stretched to -1..1.
        // Doubling the height halves the normal's y.
        outline.push_back(dome ? Ring{{out.x, out.y * 2 - 1}, {out.x, out.y / 2}} : Ring{out, out});
    }
    return outline;
}

/// `bevel` is a share of the radius and of the half height.
std::vector<Ring> CylinderOutline(Vec2 bevel, bool topOnly) {
    // Without a lower bevel the first two rings share a place, and the band between them vanishes.
    // They stay apart because their normals differ, which keeps the rim sharp.
    const Vec2 lower = topOnly ? Vec2(0) : bevel;
    return {{{1 - lower.x, -1}, {0, -1}},
            {{1, lower.y - 1}, {1, 0}},
            {{1, 1 - bevel.y}, {1, 0}},
            {{1 - bevel.x, 1}, {0, 1}}};
}

Polygons Unplaced(const Shape& shape) {
    const Vec3 half = shape.size * 0.5f;
    // No bevel may pass the middle: a size of (1, 0.2, 1) limits it to 0.1.
    const float bevel = std::min({shape.bevel, half.x, half.y, half.z});
    switch (shape.kind) {
        case Shape::Kind::Box:
            return bevel > 0 && !shape.bevelTopOnly ? RoundedBox(half, bevel) : Block(half, bevel);
        case Shape::Kind::Sphere:
        case Shape::Kind::Dome:
            return Lathe(RoundOutline(shape.kind == Shape::Kind::Dome, shape.sides), half, shape.sides);
        case Shape::Kind::Cylinder:
        case Shape::Kind::Cone:
            // A cone is built as a cylinder, and Grade then draws its top to a point.
            return Lathe(CylinderOutline(bevel / Vec2(half), shape.bevelTopOnly), half, shape.sides);
        case Shape::Kind::Quad: return {Rectangle(half, 0, kUp)};
        case Shape::Kind::Disc: return {Circle({{1, 0}, {0, 1}}, half, shape.sides)};
    }
    return {};
}

/// Gives the corner what depends on its height in the shape: its taper and its colour.
void Grade(Corner& corner, const Shape& shape) {
    const float height = corner.position.y / shape.size.y + 0.5f;
    const Vec2 taper = shape.kind == Shape::Kind::Cone ? Vec2(0) : shape.taper;
    const Vec2 width = Lerp(Vec2(1), taper, height);
    const Vec2 across{corner.position.x, corner.position.z};
    const Vec2 out = Vec2(corner.normal.x, corner.normal.z) / glm::max(width, 1e-3f);
    // The inverse transpose of the taper, which tilts walls upward as they lean in. For a height
    // of 1 and a taper of 0.5, a normal of (1, 0, 0) at the base, at x 0.5, becomes (1, 0.25, 0).
    // It needs the position from before the taper; the lower limit on the width avoids a division
    // by zero at a cone's tip.
    corner.normal = {out.x, corner.normal.y - glm::dot(out, across * (taper - 1.0f)) / shape.size.y, out.y};
    corner.position *= Vec3(width.x, 1, width.y);
    corner.color = Lerp(shape.baseColor, shape.color, height);
}

/// Poles, tips and bevels of zero leave corners that coincide.
void MergeRepeats(Polygon& polygon, float tolerance) {
    // Going backwards keeps the indices still to come valid after an erase. The last corner is
    // compared with the first.
    for (std::size_t i = polygon.size(); i-- > 0 && polygon.size() > 1;) {
        Corner& next = polygon[(i + 1) % polygon.size()];
        if (glm::distance(polygon[i].position, next.position) > tolerance) continue;
        // The survivor takes on both directions; the sum is normalised once the corner is placed.
        next.normal += polygon[i].normal;
        polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace

Vec3 NormalOf(const Polygon& polygon) {
    glm::dvec3 sum{0};
    // The cross products of a fan add up to twice the area along the normal. Reversing the corners
    // flips the sign, and fewer than three leave zero.
    for (std::size_t i = 2; i < polygon.size(); ++i) {
        const Vec3 origin = polygon[0].position;
        sum += glm::cross(polygon[i - 1].position - origin, polygon[i].position - origin);
    }
    return glm::length(sum) > 1e-12 ? Vec3(glm::normalize(sum)) : Vec3(0);
}

Polygons Shape::Polygons() const {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    std::vector<Polygon> polygons = Unplaced(*this);
    for (Polygon& polygon : polygons) {
        for (Corner& corner : polygon) Grade(corner, *this);
        // Must follow Grade, since a taper to zero is what brings a tip's corners together.
        MergeRepeats(polygon, 1e-5f * glm::length(size));
        for (Corner& corner : polygon) {
            corner.position = placement * glm::vec4(corner.position, 1);
            corner.normal = Normalized(normalMatrix * corner.normal);
        }
    }
    std::erase_if(polygons, [](const Polygon& polygon) { return NormalOf(polygon) == Vec3(0); });
    for (Polygon& polygon : polygons) {
        Vec3 outward{0};
        for (const Corner& corner : polygon) outward += corner.normal;
        // Done after placement, so that a placement which mirrors the shape is put right too.
        if (glm::dot(NormalOf(polygon), outward) < 0) std::reverse(polygon.begin(), polygon.end());
        if (!faceted) continue;
        // Worked out again, as the polygon may just have been reversed.
        const Vec3 normal = NormalOf(polygon);
        for (Corner& corner : polygon) corner.normal = normal;
    }
    return polygons;
}

}  // namespace engine
