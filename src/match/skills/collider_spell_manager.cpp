/*
 * Takes a spell out of the table before exploding it, so a repeated id does nothing.
 */
#include "match/skills/collider_spell_manager.h"

void ColliderSpellManager::DestroySpell(int id) {
    const auto entry = colliderSpellDict.extract(id);
    if (entry && entry.mapped()) entry.mapped()->Explosion();
}
