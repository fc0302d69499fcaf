/*
 * Builds the frames that bring a newly joined client up to date with a match in progress. Snapshot
 * puts the room state first, because the frames after it refer to characters, and the state is
 * what introduces them. Then, character by character, come the events for one that is down and the
 * frame for a running skill. The arena is only read.
 */
#include "server/rules/snapshot.h"

#include "server/rules/buffs.h"
#include "server/rules/skills.h"

namespace server {
namespace {

Frame RoomState(const Arena& arena) {
    protoPB::TutorialRoomRes state;
    for (const auto& [id, character] : arena.characters)
        *state.add_roleinfos() = Introduction(arena, character);
    for (const auto& [cell, buff] : arena.buffs) AddToList(*state.mutable_props(), cell, buff);
    for (const Cell cell : arena.brokenCrates) state.add_alreadydestroynodes(cell);
    for (const auto& [cell, bomb] : arena.bombs) {
        auto& entry = *state.add_bombs();
        entry.set_gid(cell);
        entry.set_power(bomb.power);
    }
    return MessageFrame(protoPB::TutorialRoomInfo, state);
}

/// The room state has no place for who is down, so the events that felled them are told again.
void ReplayFall(const Arena& arena, const Character& character, std::vector<Frame>& frames) {
    // A character on its feet adds no frame, a trapped one adds the blast, and a dead one adds the
    // blast and then the death.
    if (character.IsAlive()) return;
    protoPB::GEBombExplosion blast;
    auto& victim = *blast.add_frezzeroles();
    victim.set_roleid(character.Id());
    // The cell is the one the arena gives now, not one kept from the moment of the fall.
    victim.set_gid(arena.CellOf(character));
    frames.push_back(EventFrame(protoPB::Evt_BombExplosion, blast));

    if (character.life != Life::Dead) return;
    protoPB::GERoleDead death;
    death.set_roleid(victim.roleid());
    death.set_gid(victim.gid());
    frames.push_back(EventFrame(protoPB::Evt_RoleDead, death));
}

}  // namespace

protoPB::TutorialRoleInfo Introduction(const Arena& arena, const Character& character) {
    protoPB::TutorialRoleInfo introduction;
    introduction.set_initpos(arena.CellOf(character));
    *introduction.mutable_roleinfo() = character.info;
    *introduction.mutable_propertys() = character.Properties();
    return introduction;
}

std::vector<Frame> Snapshot(const Arena& arena) {
    std::vector frames{RoomState(arena)};
    for (const auto& [id, character] : arena.characters) {
        ReplayFall(arena, character, frames);
        // Above all for a barrier, without which the newcomer's blasts would reach too far.
        if (auto start = SkillStartFrame(arena, character)) frames.push_back(std::move(*start));
    }
    return frames;
}

}  // namespace server
