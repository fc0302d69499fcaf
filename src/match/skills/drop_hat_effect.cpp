/*
 * Changes the speed of the player whom the server names, and sends a hat flying from the owner to
 * that player. Both the start and the end message carry a speed to set, not a difference to add,
 * so no earlier speed is kept here.
 */
#include "match/skills/drop_hat_effect.h"

#include "engine/core/log.h"
#include "match/characters/move_component.h"
#include "match/characters/role.h"
#include "match/scene/game_scene.h"
#include "match/skills/fly_hat.h"
#include "proto/decode.h"

void DropHatEffect::DoEffect(std::string_view res) {
    engine::LogExceptions([&] {
        const auto hit = Decode<protoPB::SkillDropHatEffect>(res);
        Role* target = owner.MainScene().GetRole(hit.targetrole());
        if (!target) {
            engine::LogError("cannot throw a hat at player {}, who is not here", hit.targetrole());
            return;
        }
        // Set before the template is looked up, so the target slows down even when there is no hat
        // to show.
        target->GetMoveComp().SetSpeed(hit.speed());
        if (const engine::Template prefab = GetEffectPrefab()) {
            // The duration is in milliseconds, and the cast comes before the division to keep the
            // fraction: 2500 gives 2.5.
            const float seconds = static_cast<float>(Skill().duration()) / 1000;
            prefab.Instantiate(owner.Self().Position()).Require<FlyHat>().Fly(target->Self(), seconds);
        }
    });
}

void DropHatEffect::EffectDone(const protoPB::GEOnSkillDone& res) {
    const auto end = Decode<protoPB::SkillDropHatEffect>(res.res());
    // A target who is no longer in the scene is passed over without a log entry.
    if (Role* target = owner.MainScene().GetRole(end.targetrole())) {
        target->GetMoveComp().SetSpeed(end.speed());
        engine::LogInfo("new speed{}", end.speed());
    }
}
