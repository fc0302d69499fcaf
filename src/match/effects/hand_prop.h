#pragma once

#include "data/template_keys.h"
#include "engine/render/trail.h"
#include "match/effects/particle_effect.h"

/// A prop as a character holds it.
class HandProp : public engine::Component, public PropInHandKey {
public:
    protoPB::EPropType PropType = protoPB::PropNone;

    protoPB::EPropType GetPropType() const override { return PropType; }

    /// Takes the attack sound from the object, if it has one.
    void Init();
    /// No kind waits for `delay`.
    virtual void EffectInUse(float delay);
    virtual void StopEffect() {}

private:
    engine::Ref<engine::AudioSource> attackSound;
};

/// Fires its particle effect, which brings its own sound.
class HandPropGun : public HandProp {
public:
    engine::Ref<ParticleEffect> particleEffect;

    void EffectInUse(float delay) override;

private:
    void Start() override { Init(); }
};

/// Draws a trail while it is in use.
class HandPropSword : public HandProp {
public:
    engine::Ref<engine::Trail> trail;

    void EffectInUse(float delay) override;
    void StopEffect() override { EmitTrail(false); }
    void delayEffect() { EmitTrail(true); }

private:
    void Start() override;
    void EmitTrail(bool emit);
};
