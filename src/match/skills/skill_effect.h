#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/template.h"
#include "proto/protoPB.pb.h"

class Role;

/// Shows one character's skill. The server decides what the skill does; the three steps are independent, so
/// an end without a start is applied all the same.
class SkillEffect {
public:
    /// Null when the character's record names no known skill.
    static std::unique_ptr<SkillEffect> GetSkillEffect(Role& r);

    explicit SkillEffect(Role& owner) : owner(owner) {}
    virtual ~SkillEffect() = default;
    SkillEffect(const SkillEffect&) = delete;
    SkillEffect& operator=(const SkillEffect&) = delete;

    /// The lead-in, which only the user sees, before the server has answered.
    virtual void DoPreEffect();
    /// `res` is the encoded message of this kind of skill.
    virtual void DoEffect(std::string_view /*res*/) {}
    virtual void EffectDone(const protoPB::GEOnSkillDone& /*res*/) {}

protected:
    const protoPB::PawnSkill& Skill() const;
    engine::Template GetEffectPrefab() const;

    /// Each plays a template for the duration of its particle system: on the owner's cell, on a given cell,
    /// or attached to `parent`. A name that is empty or finds no template plays nothing.
    void SkillParticle(const std::string& prefabName) const;
    static void SkillParticle(const std::string& prefabName, int gID);
    static void SkillParticle(const std::string& prefabName, engine::Object& parent);

    /// The character owns its skill, and so outlives it.
    Role& owner;
};
