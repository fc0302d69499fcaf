/*
 * Carries characters through being alive, trapped, dead and revived. Trap starts the chain, and
 * StepLives then takes each trapped character to a rescue or a death, and the dead back to life
 * where the mode allows it. Each change goes through SetLife, whose time stamp the trapped and
 * revival delays are measured from.
 */
#include "server/rules/lives.h"

#include "server/rules/buffs.h"
#include "server/rules/hats.h"
#include "server/rules/moves.h"
#include "server/rules/skills.h"

namespace server {
namespace {

void SetLife(const Arena& arena, Character& character, Life life) {
    character.life = life;
    character.lifeChangedAt = arena.now;
}

/// Unlike a revival, this leaves the character its buffs.
void Rescue(Arena& arena, Character& character) {
    SetLife(arena, character, Life::Alive);
    protoPB::OnRedCorssRes rescue;
    rescue.set_err(protoPB::SE_NoneErr);
    rescue.set_gid(arena.CellOf(character));
    rescue.add_rolestate()->set_targetrole(character.Id());
    arena.Announce(protoPB::Evt_OpRedCross, rescue);
}

/// The rival teams that trapped or touched the character each score.
void Kill(Arena& arena, Character& character, std::set<int> touchingTeams) {
    SetLife(arena, character, Life::Dead);
    // The same arena.now went into lifeChangedAt just above. SurvivalScores compares the two for
    // equality to find who died last.
    arena.lastDeathAt = arena.now;
    // A set, so a team that both trapped and touched scores once. With teams 1 and 2 trapping a
    // member of team 1, and team 2 touching it, team 2 gets one knockout and team 1 none.
    touchingTeams.merge(character.trappedByTeams);
    for (const int team : touchingTeams) {
        if (team != character.Team()) ++arena.knockouts[team];
    }

    protoPB::GERoleDead death;
    death.set_roleid(character.Id());
    death.set_gid(arena.CellOf(character));
    // Fills the message's props, so it has to come before the announcement.
    ScatterBuffs(arena, character, *death.mutable_props());
    arena.Announce(protoPB::Evt_RoleDead, death);
}

void Relive(Arena& arena, Character& character) {
    SetLife(arena, character, Life::Alive);
    character.revivedAt = arena.now;
    Place(arena, character, character.home);
    protoPB::GERelive revival;
    revival.set_roleid(character.Id());
    revival.set_gid(character.home);
    arena.Announce(protoPB::Evt_RoleRelive, revival);
}

void StepTrapped(Arena& arena, Character& character) {
    std::set<int> touchingTeams;
    for (const auto& [id, other] : arena.characters) {
        if (arena.Touches(other, arena.CellOf(character))) touchingTeams.insert(other.Team());
    }
    // A teammate's touch wins over a rival's in the same step. When time runs out with nobody
    // touching, the set is empty and the teams that trapped the character score alone.
    if (touchingTeams.contains(character.Team())) {
        Rescue(arena, character);
    } else if (!touchingTeams.empty() || arena.now >= character.lifeChangedAt + kTrappedTime) {
        Kill(arena, character, touchingTeams);
    }
}

}  // namespace

void Trap(Arena& arena, Character& character, Cell cell, std::set<int> byTeams) {
    SetLife(arena, character, Life::Trapped);
    character.trappedByTeams = std::move(byTeams);
    // Before Halt, so that the stop it relays carries the new position. Place leaves
    // character.heading as it was, which Halt needs to see that there is a walk to stop.
    Place(arena, character, cell);
    Halt(arena, character);
    EndSkill(arena, character);
    DropHat(arena, character, cell);
}

void StepLives(Arena& arena) {
    for (auto& [id, character] : arena.characters) {
        if (character.life == Life::Trapped) {
            StepTrapped(arena, character);
        } else if (character.life == Life::Dead && arena.mode.config.canrelive() &&
                   arena.now >= character.lifeChangedAt + kReliveTime) {
            Relive(arena, character);
        }
    }
}

}  // namespace server
