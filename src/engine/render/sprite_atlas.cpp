/*
 * Paints the sprite atlas by evaluating one small function per picture at each pixel of its cell.
 * A picture function takes a point within -1..1, with y up, and returns an opacity and a grey
 * level; Paint finds the function by the cell's place and stores the result with the colour
 * multiplied by alpha. The functions are built from soft steps over distances, so edges come out
 * smooth.
 */
#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace engine::atlas {
namespace {

struct Ink {
    float alpha;
    float shade = 1;
};

/// 1 at `full`, easing to 0 at `none`.
float Fade(float value, float full, float none) {
    // Works in either direction, because both differences change sign together: Fade(0.925, 0.85,
    // 1) is 0.5.
    return glm::smoothstep(0.f, 1.f, (value - none) / (full - none));
}

/// A crisp rim from the distance outside it.
float Within(float distance) {
    // The rim lies wholly inside the shape, so a shape that ends at the cell's edge is clear by
    // then.
    return Fade(distance, -0.07f, 0);
}

float OutsideSquare(Vec2 p, float half) {
    return glm::length(glm::max(glm::abs(p) - half, 0.f));
}

Ink Glow(Vec2 p) {
    return {std::pow(Fade(glm::length(p), 0, 1), 1.3f)};
}

Ink Disc(Vec2 p) {
    return {Fade(glm::length(p), 0.85f, 1)};
}

Ink Puff(Vec2 p) {
    // Centre and radius of each ball, from back to front.
    constexpr Vec3 kBalls[] = {{0.12f, 0.52f, 0.47f},  {-0.48f, 0.28f, 0.5f}, {0.54f, 0.1f, 0.45f},
                               {-0.36f, -0.44f, 0.5f}, {0.34f, -0.48f, 0.5f}, {-0.02f, 0.04f, 0.6f}};
    Ink ink{0, 0.8f};
    for (const Vec3 ball : kBalls) {
        const Vec2 offset = (p - Vec2(ball)) / ball.z;
        const float cover = Fade(glm::length(offset), 0.78f, 1);
        const float shade = Lerp(0.8f, 1.0f, Fade(glm::distance(offset, Vec2(-0.2f, 0.35f)), 0.55f, 1.4f));
        // Lays each ball over those before it: alpha builds up towards 1, and the shade moves to
        // the new ball's as far as that covers.
        ink = {ink.alpha + (1 - ink.alpha) * cover, Lerp(ink.shade, shade, cover)};
    }
    return ink;
}

Ink Flame(Vec2 p) {
    constexpr float kBelly = -0.36f;
    const float rise = Clamp01((p.y - kBelly) / (1 - kBelly));
    const float x = std::abs(p.x - 0.16f * rise * std::sin(rise * 6));
    // Below the belly the outline is a circle of radius 0.64, which reaches down to -1. Above it
    // the half width starts at the same 0.64, so the parts join, and falls to 0 at the tip.
    const float outside = rise > 0 ? x - 0.64f * (1 - rise * rise) * (1 - 0.45f * rise * rise)
                                   : glm::length(Vec2(x, p.y - kBelly)) - 0.64f;
    return {Fade(outside, -0.16f, 0), Lerp(0.85f, 1.0f, -outside * 3)};
}

Ink Spark(Vec2 p) {
    const float rays = Fade(std::sqrt(std::abs(p.x)) + std::sqrt(std::abs(p.y)), 0.85f, 1.05f);
    // Along an axis the rays would fade out only at 1.05 squared, about 1.1, so the circle cuts
    // them off within the cell.
    return {std::max(rays, 0.7f * Fade(glm::length(p), 0, 0.7f)) * Within(glm::length(p) - 1)};
}

Ink Star(Vec2 p) {
    constexpr float kPoint = 2 * std::numbers::pi_v<float> / 5;
    // Folds the plane onto the nearest of the five points, so that one straight edge, from the tip
    // at (0, 1), draws all ten. The sign of the angle shades the two halves of each point
    // differently.
    const float angle = std::remainder(std::atan2(p.x, p.y), kPoint);
    const Vec2 folded = glm::length(p) * Vec2(std::sin(std::abs(angle)), std::cos(angle));
    return {Within(glm::dot(folded - Vec2(0, 1), Vec2(0.88f, 0.475f))), angle > 0 ? 0.88f : 1};
}

Ink Ring(Vec2 p) {
    const float inward = Fade(glm::length(p), 0.9f, 0.55f);
    return {inward * inward * Within(glm::length(p) - 1)};
}

Ink Chip(Vec2 p) {
    const float outside =
        std::max({std::abs(p.x + 0.12f * p.y) - 0.5f, p.y + 0.5f * p.x - 0.75f, -p.y - 0.95f});
    return {Within(outside), p.x + 0.2f * p.y > 0.12f ? 0.7f : 1};
}

Ink Tile(Vec2 p) {
    // At the middle of a side the cell's edge is 1 - 0.55 = 0.45 outside the square, just where
    // the fade ends.
    return {Fade(OutsideSquare(p, 0.55f), 0.15f, 0.45f)};
}

Ink RoundShadow(Vec2 p) {
    return {Fade(glm::length(p), 0.35f, 1)};
}

Ink SquareShadow(Vec2 p) {
    return {Fade(OutsideSquare(p, 0.45f), 0.05f, 0.55f)};
}

/// Strongest along the tip of the blade, at the top.
Ink Ribbon(Vec2 p) {
    return {Fade(p.y, 0.8f, -1) * Within(p.y - 1)};
}

// In the order of Picture, whose values index the cells. The assertions below check the number of
// entries, not their order.
constexpr Ink (*kPictures[])(Vec2) = {Glow, Disc, Puff, Flame,       Spark,        Star,
                                      Ring, Chip, Tile, RoundShadow, SquareShadow, Ribbon};
static_assert(std::size(kPictures) == static_cast<int>(Picture::Ribbon) + 1);
static_assert(std::size(kPictures) * kCellSize * kCellSize == kSize.x * kSize.y);

}  // namespace

std::vector<glm::u8vec4> Paint() {
    std::vector<glm::u8vec4> pixels;
    pixels.reserve(kSize.x * kSize.y);
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            // Dividing by one less than the cell's size puts the first pixel at exactly -1 and the
            // last at 1.
            const Vec2 point = Vec2(x % kCellSize, y % kCellSize) * (2.0f / (kCellSize - 1)) - 1.0f;
            const Ink ink = kPictures[y / kCellSize * kColumns + x / kCellSize](point);
            // The 0.5 rounds to the nearest whole number: a shade of 0.8 at alpha 0.5 is stored as
            // 102 with an alpha of 128.
            pixels.emplace_back(glm::vec4(Vec3(ink.shade), 1) * (ink.alpha * 255) + 0.5f);
        }
    }
    return pixels;
}

}  // namespace engine::atlas
