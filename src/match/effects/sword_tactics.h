#pragma once

#include "match/effects/particle_effect.h"

/// A sword rises to three times its owner's height and turns about; then `effect` plays. Without an owner it
/// only turns.
class SwordTactics : public ParticleEffect {
public:
    engine::Ref<engine::Object> sword;
    engine::Ref<engine::ParticleSystem> effect;

    void Play() override;

private:
    static constexpr float rotationSpeed = 5;
    static constexpr float moveUpSpeed = 3;

    void StartAnime();

    float moveToHeight = 0;
    engine::Quat old = engine::kNoRotation;
    engine::Quat target = engine::kNoRotation;
    engine::Vec3 oldPos{0};
    engine::Vec3 targetPos{0};
    float rotaionPassTime = 0;
    float moveUpPassTime = 0;
};
