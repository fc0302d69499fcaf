#pragma once

#include <map>

#include "match/skills/collider_spell.h"

/// The spells on the map, by the server's id.
class ColliderSpellManager {
public:
    /// Takes the place of any spell with that id.
    void AddSpell(int id, ColliderSpell& spell) { colliderSpellDict[id] = spell; }
    /// An unknown id is ignored.
    void DestroySpell(int id);

private:
    std::map<int, engine::Ref<ColliderSpell>> colliderSpellDict;
};
