#pragma once

#include "match/skills/skill_effect.h"

/// The sprint: the server sets the owner's speed, and sets it back at the end.
class PropertyEffect : public SkillEffect {
public:
    using SkillEffect::SkillEffect;

    void DoEffect(std::string_view res) override;
    void EffectDone(const protoPB::GEOnSkillDone& res) override;

private:
    void Apply(std::string_view res);
};
