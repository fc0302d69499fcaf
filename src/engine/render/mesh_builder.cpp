/*
 * Turns shapes into one mesh, solid by solid. Each shape becomes a Solid, which holds its polygons
 * with their planes and bounds, and a Welder then appends the visible faces, vertices and edges to
 * the shared mesh. Vertices are shared within a solid, not between two. Faces go in before edges,
 * since adding them fills the edge table.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

namespace engine {
namespace {

/// Places closer than this are the same, in the model's units.
constexpr float kTolerance = 1e-4f;

glm::vec4 PlaneOf(const Shape::Polygon& polygon) {
    const Vec3 normal = NormalOf(polygon);
    return {normal, -glm::dot(normal, polygon[0].position)};
}

// Being inside means being behind every plane, which suits convex shapes only.
struct Solid {
    explicit Solid(const Shape& shape) : shape(&shape), polygons(shape.Polygons()) {
        for (const Shape::Polygon& polygon : polygons) {
            planes.push_back(PlaneOf(polygon));
            for (const Shape::Corner& corner : polygon)
                bounds = bounds.Joined({corner.position, corner.position});
        }
    }

    /// Whether `point` is at least `depth` below the surface.
    bool Holds(Vec3 point, float depth) const {
        return std::all_of(planes.begin(), planes.end(),
                           [&](glm::vec4 plane) { return glm::dot(plane, glm::vec4(point, 1)) <= -depth; });
    }

    /// A face that lies on the surface is hidden only when it looks inward.
    bool Hides(const Shape::Polygon& polygon, Vec3 normal) const {
        Vec3 middle{0};
        for (const Shape::Corner& corner : polygon) {
            // The negative depth lets a corner stick out by the tolerance, so that rounding does
            // not expose a flush face.
            if (!Holds(corner.position, -kTolerance)) return false;
            middle += corner.position / static_cast<float>(polygon.size());
        }
        // The step settles a face that lies on the surface: its middle ends 4e-4 deep if it looks
        // straight in, which passes the test for 1e-4, and 4e-4 outside if it looks out, which
        // fails.
        return Holds(middle + normal * (4 * kTolerance), kTolerance);
    }

    const Shape* shape;
    std::vector<Shape::Polygon> polygons;
    std::vector<glm::vec4> planes;
    Bounds bounds{Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
};

/// Adds one solid to a mesh, sharing vertices between its faces and pairing up their edges.
class Welder {
public:
    Welder(Mesh& mesh, const Solid& solid, std::span<const Solid> all) : mesh(mesh), solid(solid) {
        for (const Solid& other : all) {
            const bool touches = other.bounds.Grown(Vec3(kTolerance)).Overlaps(solid.bounds);
            // A flat shape has no inside to hide things in. The solid itself is told apart by
            // address, so it must be an element of `all`.
            if (touches && &other != &solid && !other.shape->IsFlat()) neighbours.push_back(&other);
        }
    }

    void Run() {
        for (std::size_t i = 0; i < solid.polygons.size(); ++i) {
            const auto hides = [&](const Solid* other) {
                return other->Hides(solid.polygons[i], solid.planes[i]);
            };
            if (std::none_of(neighbours.begin(), neighbours.end(), hides))
                AddFace(solid.polygons[i], solid.planes[i]);
        }
        for (auto& [ends, edge] : edges) {
            edge.kind = KindOf(edge);
            if (!Buried(edge.sides[0])) mesh.edges.push_back(edge);
        }
    }

private:
    struct Welded {
        /// The first vertex at the same place, whatever its normal.
        std::uint32_t place;
        std::uint32_t vertex;
    };

    Welded Weld(const Shape::Corner& corner) {
        const auto end = static_cast<std::uint32_t>(mesh.vertices.size());
        std::uint32_t place = end;
        for (std::uint32_t i = firstVertex; i < end; ++i) {
            const Vec3 gap = mesh.vertices[i].position - corner.position;
            if (glm::dot(gap, gap) > kTolerance * kTolerance) continue;
            place = std::min(place, i);
            // A known place with a new normal gets another vertex but keeps its place. Where three
            // faces of a box meet, three vertices share one place, so the edges still pair up.
            if (glm::dot(mesh.vertices[i].normal, corner.normal) > 0.999f) return {place, i};
        }
        mesh.vertices.push_back(
            {corner.position, corner.normal, corner.color, solid.shape->glow, solid.shape->takesTint});
        return {place, end};
    }

    void AddFace(const Shape::Polygon& polygon, glm::vec4 plane) {
        const auto face = static_cast<std::uint32_t>(mesh.faces.size());
        mesh.faces.push_back({plane, static_cast<std::uint32_t>(mesh.corners.size()),
                              static_cast<std::uint32_t>(polygon.size())});
        // Starting from the last corner closes the loop: places 0 to 3 give the edges 3-0, 0-1,
        // 1-2 and 2-3.
        Welded from = Weld(polygon.back());
        for (const Shape::Corner& corner : polygon) {
            const Welded to = Weld(corner);
            mesh.corners.push_back(to.vertex);
            // The key ignores direction, as the face on the other side walks the edge the opposite
            // way.
            auto& sides = edges[std::minmax(from.place, to.place)].sides;
            sides[sides[0].face == Mesh::kNone ? 0 : 1] = {face, from.vertex, to.vertex};
            from = to;
        }
    }

    Mesh::EdgeKind KindOf(const Mesh::Edge& edge) const {
        if (solid.shape->kind == Shape::Kind::Quad) return Mesh::EdgeKind::Seam;
        // For the same reason one side's start is compared with the other's end. A common vertex
        // means that the normals agree there.
        const bool shared = edge.sides[0].from == edge.sides[1].to || edge.sides[0].to == edge.sides[1].from;
        return shared ? Mesh::EdgeKind::Smooth : Mesh::EdgeKind::Crease;
    }

    bool Buried(const Mesh::Side& side) const {
        // Both ends must be in the same neighbour, which then holds everything between them.
        return std::any_of(neighbours.begin(), neighbours.end(), [&](const Solid* other) {
            return other->Holds(mesh.vertices[side.from].position, kTolerance) &&
                   other->Holds(mesh.vertices[side.to].position, kTolerance);
        });
    }

    Mesh& mesh;
    const Solid& solid;
    // Taken before this solid adds anything, so that Weld never matches an earlier solid's
    // vertices.
    std::uint32_t firstVertex = static_cast<std::uint32_t>(mesh.vertices.size());
    std::vector<const Solid*> neighbours;
    /// By the places of their ends.
    std::map<std::pair<std::uint32_t, std::uint32_t>, Mesh::Edge> edges;
};

}  // namespace

Mesh BuildMesh(std::span<const Shape> shapes) {
    // All are made first, because each is compared with the others and welders keep pointers into
    // this vector.
    const std::vector<Solid> solids(shapes.begin(), shapes.end());
    Mesh mesh;
    for (const Solid& solid : solids) Welder(mesh, solid, solids).Run();
    return mesh;
}

}  // namespace engine
