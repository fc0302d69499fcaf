#include "engine/render/mesh_batch.h"

#include <cmath>
#include <span>

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {
namespace {

/// A fringe is drawn this many pixel widths nearer than its edge, to clear the surface that it lies over.
constexpr float kFringeLift = 1.5f;
/// In pixels. Just short of a half, so that rounding opens no gap between a face and its fringe.
constexpr float kFringeShift = 0.42f;

/// A bit for each border of the window that the point is beyond.
unsigned BordersCrossed(glm::vec4 clip) {
    const float limit = clip.w / View::kGuardBand;
    return (clip.x < -limit ? 1U : 0U) | (clip.x > limit ? 2U : 0U) | (clip.y < -limit ? 4U : 0U) |
           (clip.y > limit ? 8U : 0U);
}

/// Whether the point lies outside clip space, where the rasteriser would have to clip.
bool NeedsClipping(glm::vec4 clip) {
    return std::abs(clip.x) > clip.w || std::abs(clip.y) > clip.w || std::abs(clip.z) > clip.w;
}

/// Cuts the line to clip space, as the rasteriser would, but for a hair. Returns false if nothing of it is
/// there.
bool CutToClipSpace(MeshBatch::FringeVertex& from, MeshBatch::FringeVertex& to) {
    // Short of each border, so that rounding cannot leave a cut end outside. Across, that is far out of the
    // window; in depth, where the line spans at most about 2, it is much closer.
    constexpr Vec3 kReach{0.9999f, 0.9999f, 1 - 1e-6f};
    const Vec3 start = from.position;
    const Vec3 along = to.position - start;
    float enter = 0;
    float leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float border : {-kReach[axis], kReach[axis]}) {
            const float outside = border < 0 ? border - start[axis] : start[axis] - border;
            const float toward = border < 0 ? -along[axis] : along[axis];
            if (toward == 0) {
                if (outside > 0) return false;
                continue;
            }
            const float t = -outside / toward;
            if (toward > 0)
                leave = std::min(leave, t);
            else
                enter = std::max(enter, t);
        }
    }
    if (enter >= leave) return false;
    const auto at = [&](float t, glm::u8vec4 a, glm::u8vec4 b) {
        return glm::u8vec4(glm::mix(glm::vec4(a), glm::vec4(b), t) + 0.5f);
    };
    const glm::u8vec4 startColor = from.color;
    if (enter > 0) {
        from.position = start + along * enter;
        from.color = at(enter, startColor, to.color);
    }
    if (leave < 1) {
        to.position = start + along * leave;
        to.color = at(leave, startColor, to.color);
    }
    return true;
}

}  // namespace

/// How one mesh is placed and coloured.
struct MeshBatch::Instance {
    FaceVertex Shade(const Mesh::Vertex& vertex) const {
        const Vec3 normal = glm::normalize(normalToWorld * vertex.normal);
        // What looks down sees the ground instead of the sky.
        const float sky = 1 + 0.25f * std::min(normal.y, 0.f);
        const float sun = std::max(glm::dot(normal, lighting.toSun), 0.f);
        const Vec3 light = Vec3(lighting.ambient) * sky + Vec3(lighting.sun) * sun;
        const Vec3 paint = vertex.takesTint ? vertex.color * tint : vertex.color;
        const Vec3 color = paint * glm::mix(light, Vec3(1), vertex.glow) + emission;
        return {toClip * glm::vec4(vertex.position, 1), {glm::clamp(color, 0.f, 1.f) * 255.f + 0.5f, 255}};
    }

    glm::mat4 toClip;
    glm::mat3 normalToWorld;
    const Lighting& lighting;
    Vec3 tint;
    Vec3 emission;
};

void MeshBatch::Clear() {
    ClearFaces();
    fringes.clear();
}

void MeshBatch::ClearFaces() {
    vertices.clear();
    indices.clear();
    crossing.clear();
}

void MeshBatch::Add(const View& view, const Mesh& mesh, const glm::mat4& meshToWorld,
                    const Material& material) {
    const float volume = glm::determinant(glm::mat3(meshToWorld));
    if (mesh.faces.empty() || !std::isnormal(volume)) return;

    const glm::mat4 worldToMesh = glm::affineInverse(meshToWorld);
    const glm::vec4 eye = worldToMesh * glm::vec4(view.eye, 1);
    const Instance instance{view.worldToClip * meshToWorld, glm::transpose(glm::mat3(worldToMesh)),
                            view.lighting, material.tint, material.Emission()};
    emitted.assign(mesh.vertices.size(), Mesh::kNone);
    facing.clear();
    for (const Mesh::Face& face : mesh.faces) {
        const float distance = glm::dot(face.plane, eye);
        facing.push_back(distance > 0 && AddFace(instance, mesh, face) ? distance : 0);
    }
    AddFringes(view, mesh, volume < 0);
}

bool MeshBatch::AddFace(const Instance& instance, const Mesh& mesh, const Mesh::Face& face) {
    const auto corners = std::span(mesh.corners).subspan(face.firstCorner, face.cornerCount);
    unsigned crossedByAll = ~0U;
    bool needsClipping = false;
    for (const std::uint32_t corner : corners) {
        if (emitted[corner] == Mesh::kNone) {
            emitted[corner] = static_cast<std::uint32_t>(vertices.size());
            vertices.push_back(instance.Shade(mesh.vertices[corner]));
        }
        const glm::vec4 clip = vertices[emitted[corner]].clip;
        crossedByAll &= BordersCrossed(clip);
        needsClipping = needsClipping || NeedsClipping(clip);
    }
    if (crossedByAll != 0) return false;
    std::vector<std::uint32_t>& to = needsClipping ? crossing : indices;
    for (std::size_t i = 2; i < corners.size(); ++i) {
        for (const std::uint32_t corner : {corners[0], corners[i - 1], corners[i]})
            to.push_back(emitted[corner]);
    }
    return true;
}

void MeshBatch::AddFringes(const View& view, const Mesh& mesh, bool mirrored) {
    for (const Mesh::Edge& edge : mesh.edges) {
        const float first = facing[edge.sides[0].face];
        const float second = edge.sides[1].face == Mesh::kNone ? 0 : facing[edge.sides[1].face];
        const int facesDrawn = (first > 0 ? 1 : 0) + (second > 0 ? 1 : 0);
        if (facesDrawn == 0 || (facesDrawn == 2 && edge.kind == Mesh::EdgeKind::Smooth)) continue;

        const Mesh::Side& side = edge.sides[first >= second ? 0 : 1];
        AddFringe(view, vertices[emitted[mirrored ? side.to : side.from]],
                  vertices[emitted[mirrored ? side.from : side.to]], edge.kind == Mesh::EdgeKind::Seam);
    }
}

void MeshBatch::AddFringe(const View& view, const FaceVertex& from, const FaceVertex& to, bool seam) {
    if (from.clip.w < view.nearPlane || to.clip.w < view.nearPlane) return;
    if ((BordersCrossed(from.clip) & BordersCrossed(to.clip)) != 0) return;

    const Vec2 toPixels = view.size * (0.5f * View::kGuardBand);
    const Vec3 start = Vec3(from.clip) / from.clip.w;
    const Vec3 end = Vec3(to.clip) / to.clip.w;
    const Vec2 along = Vec2(end - start) * toPixels;
    const float length = std::max(std::abs(along.x), std::abs(along.y));
    if (length < 1) return;

    // Faces run clockwise, so outside is to the left. A line lights one pixel for each step along its longer
    // axis; half a pixel along the other axis makes that the first pixel outside the face.
    const Vec2 outward = Vec2(-along.y, along.x) / length;
    const Vec2 shift = std::abs(along.x) > std::abs(along.y) ? Vec2(0, outward.y) : Vec2(outward.x, 0);
    // Of two tiles that meet, only one may blend into the other.
    if (seam && shift.x + shift.y < 0) return;

    const Vec3 falloff{-outward, 1 + glm::dot(outward, Vec2(start) * toPixels + view.size * 0.5f)};
    const auto vertex = [&](Vec3 position, glm::u8vec4 color) {
        // With a distant far plane, 1 - z is inversely proportional to the depth.
        const float lift = (1 - position.z) * view.pixelWidth * kFringeLift;
        return FringeVertex{position + Vec3(shift * kFringeShift / toPixels, -lift), color, falloff};
    };
    FringeVertex first = vertex(start, from.color);
    FringeVertex second = vertex(end, to.color);
    if (!CutToClipSpace(first, second)) return;
    fringes.push_back(first);
    fringes.push_back(second);
}

}  // namespace engine
