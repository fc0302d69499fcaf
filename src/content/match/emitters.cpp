/*
 * Describes particle emitters as plain values and attaches them to objects. The builders return
 * ready-made emitters in a given color, and callers may still change fields of the result before
 * using it. Delayed and Raised take such values and hand back changed ones, so they can be wrapped
 * around a builder's call. AddParticles and AddSound are the step that touches an object, and they
 * return the new component so that callers can override its settings.
 */
#include "content/match/emitters.h"

#include <array>
#include <string>
#include <utility>

namespace content {

using engine::Color;
using engine::Emitter;
using engine::kWhite;
using engine::Rgb;
using engine::WithAlpha;
using Facing = engine::ParticleFacing;
using Look = engine::ParticleLook;

// The first three keys are equal, so the fade happens only between the third and the last. It ends
// in the same color with alpha 0, which keeps the hue from shifting on the way out.
engine::Curve<Color> FadingOut(Color color) {
    return {color, color, color, WithAlpha(color, 0)};
}

// It flashes white, takes on the color and then fades. It grows from 0.6 of `size` to the whole: a
// glare of 2 starts at 1.2.
Emitter Glare(Color color, float size) {
    return {.look = Look::Glow,
            .additive = 0.6f,
            .burst = 1,
            .lifetime = 0.25f,
            .offset = {0, 0.5f, 0},
            .size = size,
            .sizeOverLife = {0.6f, 1, 1},
            .color = {kWhite, color, WithAlpha(color, 0)}};
}

// The size curve ends at 1, so `size` is the final width, and its steps get smaller, so the ring
// slows down as it spreads. With a size of 2.6 it passes through 0.52, 1.69 and 2.29 on the way.
// It lies slightly above the ground so that the two surfaces don't coincide.
Emitter Shockwave(Color color, float size) {
    return {.look = Look::Ring,
            .facing = Facing::Ground,
            .burst = 1,
            .lifetime = 0.45f,
            .offset = {0, 0.06f, 0},
            .size = size,
            .sizeOverLife = {0.2f, 0.65f, 0.88f, 1},
            .color = FadingOut(color)};
}

// The cone is measured from straight up, so 80 to 90 degrees is almost flat. Strong drag stops the
// clouds soon, and the slight negative gravity lifts them as they thin out.
Emitter Dust(Color color, int count) {
    return {.look = Look::Puff,
            .burst = count,
            .lifetime = {0.4f, 0.6f},
            .offset = {0, 0.15f, 0},
            .radius = 0.3f,
            .cone = {80, 90},
            .speed = {1.6f, 2.4f},
            .gravity = -0.8f,
            .drag = 4,
            .size = {0.35f, 0.5f},
            .sizeOverLife = {0.6f, 1, 0.9f, 0.4f},
            .color = FadingOut(color),
            .angle = {-30, 30}};
}

// Gravity is strong enough to bend the flight within the short life: a spark thrown at 5.5, 15
// degrees from upright, is at its highest after about 0.44 s.
Emitter Sparks(Color color, int count) {
    return {.look = Look::Disc,
            .facing = Facing::Motion,
            .additive = 0.2f,
            .burst = count,
            .lifetime = {0.3f, 0.55f},
            .offset = {0, 0.4f, 0},
            .cone = {15, 75},
            .speed = {3, 5.5f},
            .gravity = 12,
            .size = 0.09f,
            .sizeOverLife = {1, 1, 0.3f},
            .color = {kWhite, color, color}};
}

// The pieces stay opaque and keep their full size until the last step of the curve, where they
// shrink to nothing instead of fading.
Emitter Debris(Color color, int count) {
    return {.look = Look::Chip,
            .burst = count,
            .lifetime = {0.5f, 0.65f},
            .offset = {0, 0.45f, 0},
            .box = {0.3f, 0.2f, 0.3f},
            .cone = {15, 50},
            .speed = {2.5f, 4},
            .gravity = 13,
            .size = {0.2f, 0.36f},
            .sizeOverLife = {1, 1, 1, 1, 0},
            .color = color,
            .angle = {0, 360},
            .spin = {-600, 600}};
}

// The size rises twice, to 1 and then to 0.9, with a dip to 0.5 between, and that is the twinkle.
// The box holds half extents, so 0.45 spreads the glints over 0.9 of a cell.
Emitter Twinkles(Color color, int count) {
    return {.look = Look::Spark,
            .additive = 0.2f,
            .burst = count,
            .lifetime = {0.5f, 0.9f},
            .offset = {0, 0.5f, 0},
            .box = {0.45f, 0.4f, 0.45f},
            .cone = {0, 30},
            .speed = {0.6f, 1.8f},
            .size = {0.25f, 0.45f},
            .sizeOverLife = {0, 1, 0.5f, 0.9f, 0},
            .color = {kWhite, color, color},
            .spin = {-90, 90}};
}

// Returns 48 emitters: the wave, the glare, the sparks and 5 strokes of 9 dots.
std::vector<Emitter> Lightning(Color color) {
    // It leans away from the camera, which would see an upright bolt end on.
    constexpr std::array<engine::Vec3, 6> kCorners{{{0, 0.1f, 0},
                                                    {0.28f, 0.7f, 0.35f},
                                                    {-0.2f, 1, 0.5f},
                                                    {0.3f, 1.7f, 0.95f},
                                                    {-0.22f, 2, 1.1f},
                                                    {0.25f, 3, 1.8f}}};
    // Enough for the dots to run together: the longest stroke, the last, is about 1.31 long, which
    // puts its dots 0.15 apart, while a dot is 0.22 wide.
    constexpr int kDotsPerStroke = 9;

    std::vector<Emitter> emitters{Shockwave(color, 2.6f), Glare(color, 2.2f), Sparks(color, 14)};
    // A stroke joins a corner to the one before it, hence the start at 1.
    for (std::size_t corner = 1; corner < kCorners.size(); ++corner) {
        for (int dot = 0; dot < kDotsPerStroke; ++dot) {
            // Runs from 0 to 8/9 and never reaches 1. The stroke's end is drawn by the first dot
            // of the next stroke, so no inner corner gets two dots.
            const float along = static_cast<float>(dot) / kDotsPerStroke;
            // A dot needs an emitter of its own because its place is fixed by the offset. They
            // share one lifetime and one size curve, so the whole bolt flickers together.
            emitters.push_back({.look = Look::Disc,
                                .additive = 0.2f,
                                .burst = 1,
                                .lifetime = 0.45f,
                                .offset = engine::Lerp(kCorners[corner - 1], kCorners[corner], along),
                                .size = 0.22f,
                                .sizeOverLife = {1, 0.7f, 1, 0.6f, 0.8f, 0},
                                .color = {kWhite, color, kWhite, color, color}});
        }
    }
    return emitters;
}

// The three rings rise straight up at random speeds between 0.8 and 3, which is what spreads them
// out along the climb.
std::vector<Emitter> Fountain() {
    return {
        Shockwave(Rgb(0xFFF3B0), 2.6f),
        Glare(Rgb(0xFFE066), 2.2f),
        Delayed(0.15f, Shockwave(Rgb(0x7DF2C0), 1.9f)),
        {.look = Look::Disc,
         .facing = Facing::Motion,
         .additive = 0.3f,
         .burst = 14,
         .lifetime = {0.5f, 0.8f},
         .box = {0.42f, 0.1f, 0.42f},
         .cone = 0,
         .speed = {2.5f, 5},
         .size = 0.1f,
         .color = FadingOut(Rgb(0xFFF0A0)),
         .stretch = 0.16f},
        {.look = Look::Ring,
         .facing = Facing::Ground,
         .burst = 3,
         .lifetime = 0.8f,
         .cone = 0,
         .speed = {0.8f, 3},
         .size = 1.2f,
         .sizeOverLife = {1, 0.9f, 0.6f},
         .color = FadingOut(Rgb(0xFFD43B))},
        Delayed(0.2f, Twinkles(Rgb(0x7DF2C0), 10)),
    };
}

Emitter Delayed(float delay, Emitter emitter) {
    // Replaces the delay rather than adding to it, so with two nested calls the outer one wins.
    emitter.delay = delay;
    return emitter;
}

std::vector<Emitter> Raised(float height, std::vector<Emitter> emitters) {
    // Adds to the offset, so nested calls do add up. Raised(-1, ...) takes a wave from 0.06 to
    // -0.94.
    for (Emitter& emitter : emitters) emitter.offset.y += height;
    return emitters;
}

engine::ParticleSystem& AddParticles(engine::Object& object, float duration, std::vector<Emitter> emitters) {
    auto& system = object.Add<engine::ParticleSystem>();
    system.duration = duration;
    system.emitters = std::move(emitters);
    return system;
}

engine::AudioSource& AddSound(engine::Object& object, std::string_view clip) {
    // The view is copied into a string because the prefix can't be joined to a string_view
    // directly.
    auto& source = object.Add<engine::AudioSource>(engine::LoadAudioClip("Sounds/" + std::string(clip)));
    source.spatialBlend = 1;
    // Callers that want to start the sound themselves clear this on the returned source.
    source.playOnShow = true;
    return source;
}

}  // namespace content
