/*
 * Moves buffs between the map and the characters: crates may leave them, pickups take them, and
 * scattering returns a character's buffs to free cells. Whatever is laid goes through Lay, which
 * keeps `arena.buffs` and the caller's list in step.
 */
#include "server/rules/buffs.h"

namespace server {
namespace {

void Lay(Arena& arena, Cell cell, protoPB::EBombBuff buff, BuffList& placed) {
    arena.buffs[cell] = buff;
    AddToList(placed, cell, buff);
}

}  // namespace

void AddToList(BuffList& list, Cell cell, protoPB::EBombBuff buff) {
    auto& entry = *list.Add();
    entry.set_gid(cell);
    entry.set_buff(buff);
}

void PickUpBuff(Arena& arena, Character& character, Cell cell) {
    const auto lying = arena.buffs.find(cell);
    if (lying == arena.buffs.end() || !character.IsAlive() || !arena.IsWithinReach(character, cell)) return;
    if (character.GainsFrom(lying->second)) character.buffs.push_back(lying->second);
    // Erasing ends the iterator, so the buff has to be read before this.
    arena.buffs.erase(lying);

    // The answer is filled in after the gain, so that it carries the new properties.
    protoPB::PickBombBuffPropRes pickup;
    pickup.set_success(true);
    pickup.set_gid(cell);
    *pickup.mutable_propertys() = character.Properties();
    arena.Echo(protoPB::PickUpBuff, character, pickup);
}

void RollCrateBuff(Arena& arena, Cell cell, BuffList& placed) {
    if (!arena.random.Chance(kCrateBuffPercent)) return;
    const int kind = arena.random.Between(protoPB::BBSpeed, protoPB::BBMaxCount);
    Lay(arena, cell, static_cast<protoPB::EBombBuff>(kind), placed);
}

void ScatterBuffs(Arena& arena, Character& character, BuffList& placed) {
    // One buff to a cell, since a pickup clears the whole cell on the client.
    std::vector<Cell> spots;
    for (Cell cell = 0; cell < arena.grid.CellCount(); ++cell) {
        if (arena.IsFree(cell) && !arena.buffs.contains(cell)) spots.push_back(cell);
    }
    arena.random.Shuffle(spots);
    // The shorter list sets the count. With five buffs and three free cells, three are laid and
    // the other two are lost in the clear below.
    for (std::size_t i = 0; i < std::min(spots.size(), character.buffs.size()); ++i) {
        Lay(arena, spots[i], character.buffs[i], placed);
    }
    character.buffs.clear();
}

}  // namespace server
