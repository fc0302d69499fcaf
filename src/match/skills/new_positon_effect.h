#pragma once

#include "match/skills/skill_effect.h"

/// Puts the owner on the cell that the server chose.
class NewPositonEffect : public SkillEffect {
public:
    using SkillEffect::SkillEffect;

    void DoEffect(std::string_view res) override;
};
