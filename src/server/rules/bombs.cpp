#include "server/rules/bombs.h"

#include <set>

#include "server/rules/buffs.h"
#include "server/rules/lives.h"

namespace server {
namespace {

/// Entries of a blast's buff lists in one frame. Its bombs and victims are few enough to fit beside them.
constexpr int kBuffEntriesPerFrame = 100;

struct Blast {
    std::vector<Cell> bombs;
    std::map<Cell, std::set<int>> flames;  ///< The teams whose bombs cover each cell.
    std::set<Cell> crates;
};

/// Every arm is traced on the grid as it was: on the client, too, a crate stops all the bombs that reach it.
Blast PlanBlast(const Arena& arena) {
    Blast blast;
    for (const auto& [cell, bomb] : arena.bombs) {
        if (arena.now >= bomb.blowsAt) blast.bombs.push_back(cell);
    }
    for (std::size_t next = 0; next < blast.bombs.size(); ++next) {
        const Bomb& bomb = arena.bombs.at(blast.bombs[next]);
        const Reach reach = arena.grid.ReachOf(blast.bombs[next], bomb.power);
        blast.crates.insert(reach.crates.begin(), reach.crates.end());
        for (const Cell cell : reach.flames) {
            blast.flames[cell].insert(bomb.team);
            const bool listed = std::find(blast.bombs.begin(), blast.bombs.end(), cell) != blast.bombs.end();
            if (arena.bombs.contains(cell) && !listed) blast.bombs.push_back(cell);
        }
    }
    return blast;
}

/// The bombs all go in the first frame, so that they meet the same crates. Buffs may follow in more.
void AnnounceBlast(const Arena& arena, protoPB::GEBombExplosion event) {
    BuffList appearing;
    appearing.Swap(event.mutable_bombbuffprops());
    google::protobuf::RepeatedField<int> burning;
    burning.Swap(event.mutable_destroypropnodes());

    const int entries = std::max({1, appearing.size(), burning.size()});
    for (int i = 0; i < entries; ++i) {
        if (i < appearing.size()) *event.add_bombbuffprops() = appearing[i];
        if (i < burning.size()) event.add_destroypropnodes(burning[i]);
        if (i + 1 == entries || (i + 1) % kBuffEntriesPerFrame == 0) {
            arena.Announce(protoPB::Evt_BombExplosion, event);
            event.Clear();
        }
    }
}

/// A newcomer who has just come back after a knock-out gets a moment to find its feet.
bool IsSpared(const Arena& arena, const Character& character, const std::set<int>& teams) {
    return arena.mode.IsTutorial() && character.Team() == kTutorialTeam && !teams.contains(kTutorialTeam) &&
           character.revivedAt && arena.now < *character.revivedAt + kComebackGrace;
}

/// Names the victims, while the bombs and crates that they may be walking against still stand.
void FindVictims(const Arena& arena, const Blast& blast, protoPB::GEBombExplosion& event) {
    if (arena.decided) return;
    for (const auto& [id, character] : arena.characters) {
        const Cell cell = arena.CellOf(character);
        if (!character.IsAlive() || character.IsInvincible() || !blast.flames.contains(cell)) continue;
        if (IsSpared(arena, character, blast.flames.at(cell))) continue;
        auto& victim = *event.add_frezzeroles();
        victim.set_roleid(id);
        victim.set_gid(cell);
    }
}

void Blow(Arena& arena, const Blast& blast) {
    protoPB::GEBombExplosion event;
    FindVictims(arena, blast, event);
    for (const Cell cell : blast.bombs) {
        arena.bombs.erase(cell);
        event.add_bombs(cell);
    }
    for (const auto& [cell, teams] : blast.flames) {
        if (arena.buffs.erase(cell) > 0) event.add_destroypropnodes(cell);
    }
    for (const Cell cell : blast.crates) {
        arena.grid.Set(cell, Tile::Floor);
        arena.brokenCrates.insert(cell);
        RollCrateBuff(arena, cell, *event.mutable_bombbuffprops());
    }
    AnnounceBlast(arena, event);
    for (const auto& victim : event.frezzeroles()) {
        Trap(arena, arena.characters.at(victim.roleid()), victim.gid(), blast.flames.at(victim.gid()));
    }
}

}  // namespace

int BombsOf(const Arena& arena, const Character& character) {
    return static_cast<int>(std::count_if(arena.bombs.begin(), arena.bombs.end(), [&](const auto& entry) {
        return entry.second.owner == character.Id();
    }));
}

void DropBomb(Arena& arena, Character& character, Cell cell) {
    if (!character.IsAlive() || BombsOf(arena, character) >= character.MaxBombs()) return;
    if (!arena.IsWithinReach(character, cell) || !arena.IsFree(cell)) return;
    arena.bombs[cell] = {.owner = character.Id(),
                         .team = character.Team(),
                         .power = character.Power(),
                         .blowsAt = arena.now + kFuse};
    protoPB::OpDropBomb drop;
    drop.set_gid(cell);
    arena.Echo(protoPB::DropBomb, character, drop);
}

void StepBombs(Arena& arena) {
    const Blast blast = PlanBlast(arena);
    if (!blast.bombs.empty()) Blow(arena, blast);
}

}  // namespace server
