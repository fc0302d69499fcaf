/*
 * Moves each particle straight towards the target's current position at every physics step, once a
 * target is set and Start has found the particle system.
 */
#include "match/effects/attack_effect.h"

#include "engine/core/time.h"

void AttackEffect::SetTarget(engine::Object& newTarget, float width) {
    target = newTarget;
    targetWidth = width;
}

void AttackEffect::Start() {
    mParticleSystem = Self().Require<engine::ParticleSystem>();
}

void AttackEffect::FixedUpdate() {
    if (!target || !mParticleSystem) return;
    const engine::Vec3 goal = target->Position();
    const float stride = mParticleSystem->StartSpeed() * engine::kPhysicsStep;
    for (engine::Particle& particle : mParticleSystem->Particles()) {
        particle.position += engine::Normalized(goal - particle.position) * stride;
        // A negative lifetime ends the particle; a width of 0 never does, since no distance is
        // below it.
        if (glm::distance(particle.position, goal) < targetWidth) particle.remainingLifetime = -1;
    }
}
