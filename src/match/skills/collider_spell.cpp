/*
 * Removes a spell from the map and, if the prop table names a closing effect with a template,
 * plays it there.
 */
#include "match/skills/collider_spell.h"

#include "data/global.h"
#include "engine/physics/collider.h"
#include "match/effects/particle_effect.h"
#include "match/scene/game_scene.h"

ColliderSpell& ColliderSpell::Init(GameScene& gameScene) {
    gScene = gameScene;
    return *this;
}

void ColliderSpell::Explosion() {
    // Comes first so that the early returns below still remove the spell. The position and the
    // collider are read afterwards, so the object has to outlast this call.
    Self().Destroy();
    const protoPB::SkillJsonStruct* row = Global::Instance().PropCfg.GetPropItem(type);
    if (!row || row->effectanime().empty()) return;
    const engine::Template prefab = Global::Instance().GetPropEffectPrefab(row->effectanime());
    if (!prefab) return;

    engine::Vec3 top = Self().Position();
    // The effect's height is the collider's height alone: 1.5 for a box 1.5 high, whatever the
    // spell's own y.
    top.y = Self().Require<engine::BoxCollider>().WorldBounds().Size().y;
    prefab.Instantiate(top).Require<ParticleEffect>().Init(nullptr, gScene.Get()).Play();
}
