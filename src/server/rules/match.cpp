/*
 * Drives one match: characters come and go through Add and Remove, requests reach the rules
 * through Operate, and Step advances the clock and runs the rules in a fixed order. They all work
 * on the one arena. Once an outcome is set, it is not decided again.
 */
#include "server/rules/match.h"

#include "proto/decode.h"
#include "server/rules/bombs.h"
#include "server/rules/buffs.h"
#include "server/rules/hats.h"
#include "server/rules/lives.h"
#include "server/rules/moves.h"
#include "server/rules/skills.h"
#include "server/rules/snapshot.h"

namespace server {

const Character& Match::Add(const protoPB::RoleInfoInRoom& info, const protoPB::PawnCfgData& pawn) {
    // Counted before the newcomer is inserted, so the first of a team gets start index 0 and the
    // third index 2.
    const auto teammates =
        std::count_if(arena.characters.begin(), arena.characters.end(),
                      [&](const auto& other) { return other.second.Team() == info.team(); });
    const Cell home = arena.mode.StartCell(info.team(), static_cast<int>(teammates));
    Character& character = arena.characters[info.id()];
    character = {.info = info, .pawn = pawn, .home = home};
    if (outcome) {
        latecomers.insert(info.id());
    } else {
        latecomers.erase(info.id());
    }
    Place(arena, character, home);
    if (arena.mode.IsTutorial()) {
        arena.broadcast(MessageFrame(protoPB::TutorialNewRoleIn, Introduction(arena, character)));
    }
    return character;
}

void Match::Remove(int player) {
    const auto leaver = arena.characters.find(player);
    if (leaver == arena.characters.end()) return;
    // Clients find a hat and a skill through the character, so these must go while it is still there.
    DropHat(arena, leaver->second, arena.CellOf(leaver->second));
    for (auto& [id, character] : arena.characters) {
        // Skills aimed at the leaver end too, while it is still in the map: ending a SlowRival
        // looks its target up with at(), which would throw after the erase.
        if (id == player || (character.skill && character.skill->target == player))
            EndSkill(arena, character);
    }
    arena.characters.erase(leaver);
}

std::optional<std::string> Match::Operate(int player, protoPB::EOpType type, std::string_view data,
                                          const Transit& transit) {
    const auto found = arena.characters.find(player);
    // Comes before any decoding, so data for a player without a character is dropped unread and
    // cannot throw.
    if (found == arena.characters.end()) return std::nullopt;
    Character& actor = found->second;
    switch (type) {
        case protoPB::Move: return Move(arena, actor, Decode<protoPB::OpMove>(data), transit);
        case protoPB::DropBomb: DropBomb(arena, actor, Decode<protoPB::OpDropBomb>(data).gid()); break;
        case protoPB::PickUpBuff:
            PickUpBuff(arena, actor, Decode<protoPB::PickBombBuffProp>(data).gid());
            break;
        case protoPB::OpSkill:
            if (const auto facing = ToDirection(Decode<protoPB::OpUseSkill>(data).direction())) {
                UseSkill(arena, actor, *facing);
            }
            break;
        default: break;
    }
    return std::nullopt;
}

void Match::Step() {
    // Waiting moves go before the rules run, so each is the first of its character's moves in this
    // step.
    arena.SendNextWaitingMoves();
    arena.now += kStep;
    // Skills whose time is up end before the bombs step, so a barrier that expires now is already
    // floor for them.
    StepSkills(arena);
    StepBombs(arena);
    // Skills and bombs run on after the outcome, but trapped characters are no longer killed here,
    // so the knockouts that rewards count stay as they were.
    if (outcome) return;
    StepLives(arena);
    StepHats(arena);
    // Last, so that it sees the deaths and hats of this very step.
    outcome = Decide(arena);
    arena.decided = outcome.has_value();
}

}  // namespace server
