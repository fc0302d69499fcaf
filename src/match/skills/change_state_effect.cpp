/*
 * Switches the owner between states on the server's word and matches its look to them. DoEffect
 * hides the owner for the two hiding states and adds either a particle effect or a disguise.
 * EffectDone reverses this according to the state being left, then sets the state that follows.
 */
#include "match/skills/change_state_effect.h"

#include "match/characters/role.h"
#include "proto/decode.h"

namespace {

constexpr engine::Vec3 kDisguiseOffset{0, 0.5f, 0};

// DoEffect and EffectDone share this test, so that each state that hides the owner also shows it
// again.
bool HidesOwner(protoPB::StateEx state) {
    return state == protoPB::StateExInvincible || state == protoPB::StateExChange;
}

}  // namespace

void ChangeStateEffect::DoEffect(std::string_view res) {
    const protoPB::StateEx state = Decode<protoPB::SkillStateEffect>(res).tostate();
    if (HidesOwner(state)) owner.Hide();
    if (state == protoPB::StateExInvincible) SkillParticle(Skill().effectprefab());
    if (state == protoPB::StateExChange) PutOnDisguise();
    owner.SetStateEx(state);
}

void ChangeStateEffect::EffectDone(const protoPB::GEOnSkillDone& res) {
    const auto change = Decode<protoPB::SkillStateEffect>(res.res());
    // The message names the state to undo, so this does not depend on what DoEffect last did.
    if (HidesOwner(change.fromstate())) owner.Show();
    if (change.fromstate() == protoPB::StateExChange && changeEffectObj) changeEffectObj->Destroy();
    owner.SetStateEx(change.tostate());
}

void ChangeStateEffect::PutOnDisguise() {
    // The end takes off only one disguise, so an earlier one would stay for good.
    if (changeEffectObj) changeEffectObj->Destroy();
    if (const engine::Template prefab = GetEffectPrefab()) {
        changeEffectObj = prefab.Instantiate(owner.Self());
        // Relative to the owner, so the disguise moves along with it, half a unit above its
        // origin.
        changeEffectObj->SetLocalPosition(kDisguiseOffset);
    }
}
