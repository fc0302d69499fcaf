#pragma once

#include "match/skills/skill_effect.h"

/// Builds an obstacle on a cell, and takes it down at the end.
class SpawnEffect : public SkillEffect {
public:
    using SkillEffect::SkillEffect;

    void DoEffect(std::string_view res) override;
    void EffectDone(const protoPB::GEOnSkillDone& res) override;
};
