#pragma once

#include "match/skills/skill_effect.h"

/// Throws a hat that slows a rival down.
class DropHatEffect : public SkillEffect {
public:
    using SkillEffect::SkillEffect;

    void DoPreEffect() override {}
    void DoEffect(std::string_view res) override;
    void EffectDone(const protoPB::GEOnSkillDone& res) override;
};
