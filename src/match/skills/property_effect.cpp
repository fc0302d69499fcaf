/*
 * Sets the owner's speed from the server's message, at the start and at the end of the skill
 * alike. Only the start plays an effect, which is attached to the owner.
 */
#include "match/skills/property_effect.h"

#include "engine/core/log.h"
#include "match/characters/move_component.h"
#include "match/characters/role.h"
#include "proto/decode.h"

void PropertyEffect::DoEffect(std::string_view res) {
    engine::LogExceptions([&] {
        Apply(res);
        SkillParticle(Skill().effectprefab(), owner.Self());
    });
}

void PropertyEffect::EffectDone(const protoPB::GEOnSkillDone& res) {
    engine::LogExceptions([&] { Apply(res.res()); });
}

void PropertyEffect::Apply(std::string_view res) {
    const auto change = Decode<protoPB::SkillPropertyEffect>(res);
    // The value replaces the speed. A message about another property changes nothing, though
    // DoEffect still plays its particles.
    if (change.property() == protoPB::EPSpeed) owner.GetMoveComp().SetSpeed(change.value());
}
