#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/curve.h"
#include "engine/render/drawable.h"

namespace engine {

/// The picture of a particle, which its colour multiplies.
enum class ParticleLook : std::uint8_t {
    Glow,   ///< A soft spot of light.
    Disc,   ///< A round dot with a crisp edge.
    Puff,   ///< A shaded, lumpy cloud: smoke, dust or a fireball.
    Flame,  ///< A tongue of fire that points up.
    Spark,  ///< A four-pointed glint.
    Star,   ///< Five points.
    Ring,   ///< A shock wave.
    Chip,   ///< A shaded splinter of debris.
    Tile,   ///< A soft-edged square, which fills a cell when laid on the ground.
};

enum class ParticleFacing : std::uint8_t {
    Camera,
    /// Faces the camera with its top along its motion, lengthened by `stretch`.
    Motion,
    /// Lies flat.
    Ground,
};

/// Each particle draws its own value from between the two. One number is a constant.
struct Spread {
    constexpr Spread(float value) : min(value), max(value) {}
    constexpr Spread(float min, float max) : min(min), max(max) {}

    float min;
    float max;
};

/// One kind of particle in an effect. Units are the world's, seconds and degrees; the object's scale is
/// ignored. Large particles cost by the area that they cover.
struct Emitter {
    ParticleLook look = ParticleLook::Glow;
    ParticleFacing facing = ParticleFacing::Camera;
    /// 0 covers what is behind, as smoke does; 1 only adds light. On a bright floor fire reads best near 0.3.
    float additive = 0;

    /// From the start of each play or loop to the burst and to the start of the steady flow.
    float delay = 0;
    int burst = 0;
    /// Particles a second, until the system's duration is over.
    float rate = 0;
    Spread lifetime = 1;

    /// Particles start in a box of these half extents about `offset`, in the object's space...
    Vec3 offset{0};
    Vec3 box{0};
    /// ...and then this far along their own direction, which makes a shell or a ring.
    float radius = 0;
    /// The angle between a particle's direction and the object's up: 0 is a jet, `{0, 30}` a fountain, 90 a
    /// flat ring and `{0, 180}` a ball. A burst is spread evenly around the axis.
    Spread cone{0, 180};
    Spread speed = 0;
    /// Downward acceleration; below zero, particles rise.
    float gravity = 0;
    /// How fast speed dies away, per second.
    float drag = 0;

    /// The width, which `sizeOverLife` multiplies.
    Spread size = 0.5f;
    Curve<float> sizeOverLife{1};
    Curve<Color> color{kWhite};
    Spread angle = 0;
    /// Degrees a second.
    Spread spin = 0;
    /// With ParticleFacing::Motion, the seconds of travel that are added to the length.
    float stretch = 0.05f;
    /// Particles move along with the object instead of staying behind.
    bool follow = false;
};

struct Particle {
    /// In the world.
    Vec3 position{0};
    Vec3 velocity{0};
    /// Seconds. At zero or below, the particle is gone by the next frame.
    float remainingLifetime = 0;
    float lifetime = 0;
    float size = 0;
    float angle = 0;
    float spin = 0;
    /// An index into the system's emitters.
    std::uint32_t emitter = 0;
};

/// A whole effect: its emitters play together, and later ones are drawn over earlier ones.
///
///     auto& smoke = object.Add<ParticleSystem>();
///     smoke.emitters = {{.look = ParticleLook::Puff, .burst = 6, .lifetime = {0.4f, 0.7f}, .speed = 1,
///                        .sizeOverLife = {0.5f, 1, 1.2f}, .color = {Rgb(0x888888), Rgb(0x888888, 0)}}};
class ParticleSystem : public Drawable<ParticleSystem> {
public:
    /// Set before the first play.
    std::vector<Emitter> emitters;
    /// Seconds of one play. Particles outlive it unless the object is destroyed.
    float duration = 1;
    bool loop = false;
    /// Plays each time the object is shown. Hiding it stops the play and removes the particles.
    bool playOnShow = true;
    int maxParticles = 256;

    /// With `collides` on, particles bounce off the plane through `collisionPlane` that faces its up.
    bool collides = false;
    Ref<Object> collisionPlane;
    /// The share of its speed that a particle keeps in a bounce.
    float bounce = 0.4f;

    /// Starts this system and those below its object. One that is playing goes on undisturbed.
    void Play();
    /// Whether it still emits.
    bool IsPlaying() const { return playing; }

    /// The first emitter's greatest speed.
    float StartSpeed() const { return emitters.empty() ? 0 : emitters.front().speed.max; }
    /// The live particles, oldest first, to read or change in place. Valid until the next frame step.
    std::span<Particle> Particles() { return particles; }
    std::span<const Particle> Particles() const { return particles; }

private:
    void OnShow() override;
    void OnHide() override;
    void LateUpdate() override;

    void Begin();
    void Move(float seconds);
    void Bounce(const Object& plane);
    void Advance(float seconds);
    void EmitBetween(float from, float to);
    void Emit(std::uint32_t emitterIndex, int count);

    std::vector<Particle> particles;
    Vec3 lastPosition{0};
    /// Seconds into the present play or loop.
    float time = 0;
    bool playing = false;
};

}  // namespace engine
