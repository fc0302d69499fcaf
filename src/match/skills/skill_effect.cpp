/*
 * Chooses the class that shows a character's skill, and gives those classes their common access to
 * the skill record and to particle effects. The particle helpers turn a name into a template,
 * place an instance and set its removal. Subclasses override the steps that they need and inherit
 * the rest.
 */
#include "match/skills/skill_effect.h"

#include "data/global.h"
#include "engine/render/particle_system.h"
#include "match/characters/role.h"
#include "match/grid/grid.h"
#include "match/skills/change_state_effect.h"
#include "match/skills/drop_hat_effect.h"
#include "match/skills/new_positon_effect.h"
#include "match/skills/property_effect.h"
#include "match/skills/spawn_effect.h"

namespace {

// An empty name becomes an empty template, so callers need just one test for both an unnamed and a
// missing effect.
engine::Template SkillTemplate(const std::string& name) {
    return name.empty() ? engine::Template() : Global::Instance().GetRoleSkillEffectPrefab(name);
}

// The effect's object must carry a ParticleSystem, whose duration sets the delay.
void DestroyAfterPlay(engine::Object& effect) {
    effect.Destroy(effect.Require<engine::ParticleSystem>().duration);
}

}  // namespace

// The class is fixed here by the skill's name, while Skill() reads the record anew at each call.
// If PawnCfgRef changes to another kind of skill, the character needs a new SkillEffect. The
// record must be set before this call.
std::unique_ptr<SkillEffect> SkillEffect::GetSkillEffect(Role& r) {
    const std::string& name = r.PawnCfgRef->skill().name();
    if (name == "Property") return std::make_unique<PropertyEffect>(r);
    if (name == "ChangeState") return std::make_unique<ChangeStateEffect>(r);
    if (name == "Flash" || name == "Assassinate") return std::make_unique<NewPositonEffect>(r);
    if (name == "Spawn") return std::make_unique<SpawnEffect>(r);
    if (name == "DropHat") return std::make_unique<DropHatEffect>(r);
    return nullptr;
}

void SkillEffect::DoPreEffect() {
    SkillParticle(Skill().preeffectprefab());
}

const protoPB::PawnSkill& SkillEffect::Skill() const {
    return owner.PawnCfgRef->skill();
}

engine::Template SkillEffect::GetEffectPrefab() const {
    return SkillTemplate(Skill().effectprefab());
}

// Takes the owner's cell at this moment. The effect stays on that cell when the owner walks on.
void SkillEffect::SkillParticle(const std::string& prefabName) const {
    SkillParticle(prefabName, owner.GetGID());
}

void SkillEffect::SkillParticle(const std::string& prefabName, int gID) {
    if (const engine::Template prefab = SkillTemplate(prefabName)) {
        DestroyAfterPlay(prefab.Instantiate(Grid().GetPosition(gID)));
    }
}

void SkillEffect::SkillParticle(const std::string& prefabName, engine::Object& parent) {
    if (const engine::Template prefab = SkillTemplate(prefabName)) {
        engine::Object& effect = prefab.Instantiate(parent);
        // Puts the effect at the parent's origin, and as a child it then moves with the parent.
        effect.SetLocalPosition(engine::Vec3{0});
        DestroyAfterPlay(effect);
    }
}
