/*
 * Using a prop plays its attack sound; a gun plays its particle effect instead, and a sword adds a
 * trail that runs until StopEffect.
 */
#include "match/effects/hand_prop.h"

#include "engine/core/log.h"

void HandProp::Init() {
    attackSound = Self().Get<engine::AudioSource>();
}

void HandProp::EffectInUse(float /*delay*/) {
    if (attackSound) attackSound->Play();
}

void HandPropGun::EffectInUse(float /*delay*/) {
    if (particleEffect) {
        particleEffect->Play();
    } else {
        engine::LogError("particle effect is null");
    }
}

void HandPropSword::EffectInUse(float delay) {
    HandProp::EffectInUse(delay);
    EmitTrail(true);
}

void HandPropSword::Start() {
    Init();
    // No trail shows before the first use.
    EmitTrail(false);
}

void HandPropSword::EmitTrail(bool emit) {
    if (trail) trail->emit = emit;
}
