/*
 * Simulates particle effects: each frame moves the living particles, bounces them if asked, and
 * then adds those that have come due. The number due is the difference between two running totals,
 * so within a play it does not depend on the frame rate while `maxParticles` leaves room.
 * Particles refer to their emitter by index, so `emitters` must keep its order and not shrink
 * while any are alive.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"

namespace engine {
namespace {

/// 0..1. Effects have dice of their own, so that they never change what the game rolls.
float Roll() {
    // Default-seeded, so the sequence is the same in each run; all systems draw from it in turn.
    static std::minstd_rand dice;
    return static_cast<float>(dice()) / static_cast<float>(std::minstd_rand::max());
}

float Roll(Spread spread) {
    return spread.min + (spread.max - spread.min) * Roll();
}

/// `around` is in whole turns about the up axis.
Vec3 RollDirection(Spread cone, float around) {
    // Drawing the cosine evenly, rather than the angle, spreads directions evenly over the sphere
    // instead of crowding them at the poles. A cone of {0, 180} gives y between 1 and -1.
    const float y = Roll({std::cos(glm::radians(cone.min)), std::cos(glm::radians(cone.max))});
    const float out = std::sqrt(std::max(0.f, 1 - y * y));
    const float angle = around * 2 * std::numbers::pi_v<float>;
    return {out * std::cos(angle), y, out * std::sin(angle)};
}

/// How many particles are out `time` seconds into a play. Those due at that very moment are not.
int EmittedBy(const Emitter& emitter, float time) {
    const float running = time - emitter.delay;
    // With no delay, a burst of 6 and a rate of 4, the total is 0 at 0 s, 7 at 0.25 s and 8 at 0.5
    // s. Were the burst already counted at 0 s, the subtraction in EmitBetween would cancel it.
    return running > 0 ? emitter.burst + static_cast<int>(std::ceil(running * emitter.rate)) : 0;
}

template <class Visit>
void VisitSystems(Object& object, const Visit& visit) {
    for (const auto& component : object.Components()) {
        if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) visit(*system);
    }
    for (const auto& child : object.Children()) VisitSystems(*child, visit);
}

}  // namespace

void ParticleSystem::Play() {
    VisitSystems(Self(), [](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::Begin() {
    if (playing) return;
    playing = true;
    time = 0;
}

void ParticleSystem::OnShow() {
    Drawable::OnShow();
    if (playOnShow) Begin();
}

void ParticleSystem::OnHide() {
    Drawable::OnHide();
    playing = false;
    particles.clear();
}

void ParticleSystem::LateUpdate() {
    Move(DeltaTime());
    if (collides && collisionPlane) Bounce(*collisionPlane);
    if (playing) Advance(DeltaTime());
}

void ParticleSystem::Move(float seconds) {
    // Taken even when there are no particles, so that the next ones do not inherit an old
    // movement.
    const Vec3 shift = Self().Position() - std::exchange(lastPosition, Self().Position());
    for (Particle& particle : particles) {
        const Emitter& emitter = emitters[particle.emitter];
        particle.remainingLifetime -= seconds;
        particle.velocity.y -= emitter.gravity * seconds;
        // This form can slow a particle but never turn it round, however long the frame: a drag of
        // 2 over half a second halves the speed.
        particle.velocity *= 1 / (1 + emitter.drag * seconds);
        particle.position += particle.velocity * seconds;
        if (emitter.follow) particle.position += shift;
        particle.angle += particle.spin * seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.remainingLifetime <= 0; });
}

void ParticleSystem::Bounce(const Object& plane) {
    const Vec3 normal = plane.Rotation() * kUp;
    for (Particle& particle : particles) {
        const float height = glm::dot(particle.position - plane.Position(), normal);
        if (height >= 0) continue;
        particle.position -= normal * height;
        // A particle already on its way out keeps its velocity; reflecting it would send it back
        // through the plane.
        if (glm::dot(particle.velocity, normal) >= 0) continue;
        particle.velocity = glm::reflect(particle.velocity, normal) * bounce;
        particle.spin *= bounce;
    }
}

void ParticleSystem::Advance(float seconds) {
    // Stops at the end of the play. With a duration of 1, a frame of 0.3 s from 0.9 emits for 0.9
    // to 1 here and, when looping, for 0 to 0.2 below.
    EmitBetween(time, std::min(time + seconds, duration));
    time += seconds;
    if (time < duration) return;
    // A loop without length would make fmod divide by zero.
    playing = loop && duration > 0;
    if (!playing) return;
    time = std::fmod(time, duration);
    EmitBetween(0, time);
}

void ParticleSystem::EmitBetween(float from, float to) {
    for (std::uint32_t i = 0; i < emitters.size(); ++i) {
        // Counted anew for each emitter, since the ones before it may have used the room.
        // Particles that do not fit are dropped, not postponed.
        const int room = maxParticles - static_cast<int>(particles.size());
        const int count = std::min(EmittedBy(emitters[i], to) - EmittedBy(emitters[i], from), room);
        if (count > 0) Emit(i, count);
    }
}

void ParticleSystem::Emit(std::uint32_t emitterIndex, int count) {
    const Emitter& emitter = emitters[emitterIndex];
    const Quat rotation = Self().Rotation();
    // One random turn for the whole batch keeps its even spacing, yet no two batches line up.
    const float firstTurn = Roll();
    for (int i = 0; i < count; ++i) {
        const Vec3 direction =
            RollDirection(emitter.cone, firstTurn + static_cast<float>(i) / static_cast<float>(count));
        const Vec3 inBox = emitter.box * Vec3{Roll({-1, 1}), Roll({-1, 1}), Roll({-1, 1})};
        const float lifetime = Roll(emitter.lifetime);
        particles.push_back({
            .position = Self().Position() + rotation * (emitter.offset + inBox + direction * emitter.radius),
            .velocity = rotation * direction * Roll(emitter.speed),
            .remainingLifetime = lifetime,
            .lifetime = lifetime,
            .size = Roll(emitter.size),
            .angle = Roll(emitter.angle),
            .spin = Roll(emitter.spin),
            .emitter = emitterIndex,
        });
    }
}

}  // namespace engine
