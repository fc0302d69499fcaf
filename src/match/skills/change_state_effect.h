#pragma once

#include "match/skills/skill_effect.h"

/// Hides the owner for a while: invincible inside an effect, or disguised as another object.
class ChangeStateEffect : public SkillEffect {
public:
    using SkillEffect::SkillEffect;

    void DoPreEffect() override {}
    void DoEffect(std::string_view res) override;
    void EffectDone(const protoPB::GEOnSkillDone& res) override;

private:
    void PutOnDisguise();

    engine::Ref<engine::Object> changeEffectObj;
};
