/*
 * Turns shadows, particles and trails into textured quads whose corners are already in clip space.
 * Shadows and particles pass through AddPicture, which drops what is out of sight, while a trail
 * pushes two vertices per sample and shares them between neighbouring quads. Both end in
 * CloseQuad, which looks at nothing but the last four vertices, so those must be pushed just
 * before it.
 */
#include "engine/render/sprite_batch.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

/// What lies on the ground floats this far above it, clear of the floor and of its markings.
constexpr float kGroundLift = 0.02f;
/// A shadow slides away from the sun by this share of its radius.
constexpr float kShadowSlide = 0.3f;
/// Particles fainter than this are not worth their pixels.
constexpr float kFaintest = 0.02f;

glm::u8vec4 Premultiplied(Color color, float additive) {
    const Color limited = glm::clamp(color, 0.f, 1.f);
    return glm::vec4(Vec3(limited), 1 - Clamp01(additive)) * (limited.w * 255) + 0.5f;
}

}  // namespace

void SpriteBatch::Clear() {
    vertices.clear();
    indices.clear();
}

void SpriteBatch::AddShadow(const View& view, const Model::Shadow& shadow, const Placement& owner) {
    // A mirrored owner has a negative scale, which would otherwise fail the test below and lose
    // the shadow.
    const Vec2 radius = shadow.radius * glm::abs(Vec2(owner.scale.x, owner.scale.z));
    if (radius.x * radius.y <= 0) return;
    // Dropping the height keeps the shadow level when its owner tilts. An axis that points
    // straight up leaves nothing, hence the fallback.
    Vec3 across = Normalized(owner.rotation * kRight * Vec3(1, 0, 1));
    if (across == Vec3(0)) across = kRight;
    Vec3 middle = owner.position - view.lighting.toSun * (kShadowSlide * std::min(radius.x, radius.y));
    middle.y = kGroundLift;
    Color color = view.lighting.shadow;
    // Fades with height: 5 units up, the divisor is 2.5 and an opacity of 0.5 becomes 0.2.
    color.w /= 1 + 0.3f * std::abs(owner.position.y);
    AddPicture(view, shadow.square ? atlas::Picture::SquareShadow : atlas::Picture::RoundShadow, middle,
               across * radius.x, glm::cross(across, kUp) * radius.y, Premultiplied(color, 0));
}

void SpriteBatch::AddParticle(const View& view, const Particle& particle, const Emitter& emitter) {
    if (particle.remainingLifetime <= 0) return;
    const float age = 1 - particle.remainingLifetime / particle.lifetime;
    const Color color = emitter.color.At(age);
    const float radius = particle.size * emitter.sizeOverLife.At(age) / 2;
    if (color.w < kFaintest || radius <= 0) return;

    // Where the picture's top points: up at 0 degrees, to the right at 90.
    Vec2 top{std::sin(glm::radians(particle.angle)), std::cos(glm::radians(particle.angle))};
    float length = radius;
    if (emitter.facing == ParticleFacing::Motion) {
        const Vec2 motion{glm::dot(particle.velocity, view.right), glm::dot(particle.velocity, view.up)};
        const float speed = glm::length(motion);
        // A particle without motion across the screen keeps the direction of its angle, as there
        // is none to divide out.
        if (speed > 0) top = motion / speed;
        // `length` is half the picture's, so the whole grows by the distance covered in `stretch`
        // seconds.
        length += speed * emitter.stretch / 2;
    }

    const bool flat = emitter.facing == ParticleFacing::Ground;
    const Vec3 x = flat ? kRight : view.right;
    const Vec3 y = flat ? kForward : view.up;
    Vec3 middle = particle.position + kUp * (flat ? kGroundLift : 0);
    // An upright picture is brought forward by its radius, at the same apparent size, so that the floor does
    // not slice it.
    const float nearer = flat ? 1 : std::max(0.5f, 1 - radius / std::max(view.DepthOf(middle), radius));
    // Scaling distance and size alike keeps the picture's outline on screen. With radius 1 at
    // depth 4, both shrink to 0.75.
    middle = view.eye + (middle - view.eye) * nearer;
    AddPicture(view, static_cast<atlas::Picture>(emitter.look), middle,
               (x * top.y - y * top.x) * (radius * nearer), (x * top.x + y * top.y) * (length * nearer),
               Premultiplied(color, emitter.additive));
}

void SpriteBatch::AddTrail(const View& view, const Trail& trail) {
    bool first = true;
    for (const Trail::Sample& sample : trail.Samples()) {
        const glm::u8vec4 color = Premultiplied(trail.color.At(sample.age / trail.lifetime), trail.additive);
        for (const auto& [point, y] : {std::pair(sample.base, -1.0f), std::pair(sample.tip, 1.0f)}) {
            vertices.push_back({view.worldToClip * glm::vec4(point, 1),
                                atlas::Coordinates(atlas::Picture::Ribbon, {0, y}), color});
        }
        // Expired samples can leave a joined one in front. Without `first`, it would form a quad
        // with the vertices of whatever was added before this trail.
        if (!std::exchange(first, false) && sample.joined) CloseQuad();
    }
}

void SpriteBatch::AddPicture(const View& view, atlas::Picture picture, Vec3 middle, Vec3 across, Vec3 along,
                             glm::u8vec4 color) {
    // The two vectors are perpendicular, so their sum reaches to a corner and the sphere holds the
    // whole picture.
    if (!view.Sees(middle, glm::length(across + along))) return;
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}) {
        vertices.push_back({view.worldToClip * glm::vec4(middle + across * corner.x + along * corner.y, 1),
                            atlas::Coordinates(picture, corner), color});
    }
    CloseQuad();
}

void SpriteBatch::CloseQuad() {
    const auto first = static_cast<std::uint32_t>(vertices.size() - 4);
    // Both triangles share the edge 1-2 and wind the same way.
    for (const std::uint32_t corner : {0, 1, 2, 2, 1, 3}) indices.push_back(first + corner);
}

}  // namespace engine
