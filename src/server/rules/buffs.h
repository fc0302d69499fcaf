#pragma once

#include "server/rules/arena.h"

namespace server {

using BuffList = google::protobuf::RepeatedPtrField<protoPB::SpawnBombBuffProp>;

void AddToList(BuffList& list, Cell cell, protoPB::EBombBuff buff);

/// A character at its Max still takes the buff off the map.
void PickUpBuff(Arena& arena, Character& character, Cell cell);

/// Maybe leaves a buff where a crate stood, and adds it to `placed`.
void RollCrateBuff(Arena& arena, Cell cell, BuffList& placed);

/// Takes the character's buffs and spreads them over free cells, adding each to `placed`.
void ScatterBuffs(Arena& arena, Character& character, BuffList& placed);

}  // namespace server
