/*
 * Moves hats between characters and the stacks in arena.hats, which maps a cell to the number of
 * hats lying there. In a step, a character without a hat takes one from a touched stack, and a
 * character with one puts it down on touching its team's pile. Whether it carries one is told by
 * hatSpeed holding a value.
 */
#include "server/rules/hats.h"

namespace server {
namespace {

std::optional<Cell> PileOf(const Arena& arena, int team) {
    for (const auto& pile : arena.mode.config.hatdata()) {
        if (pile.team() == team) return pile.hatarea();
    }
    return std::nullopt;
}

// Tells a pick-up from a drop by hatSpeed, so callers must set or reset it first.
void AnnounceHat(const Arena& arena, const Character& character, Cell cell) {
    protoPB::GEOpHat change;
    change.set_oprole(character.Id());
    change.set_ispickup(character.hatSpeed.has_value());
    change.set_gid(cell);
    change.set_newspeed(character.Speed());
    arena.Announce(protoPB::Evt_OpHat, change);
}

void TakeHat(Arena& arena, Character& character, Cell cell) {
    // An emptied stack must leave the map: TouchedStack does not look at heights and would offer a
    // hat from a stack of 0.
    if (--arena.hats[cell] == 0) arena.hats.erase(cell);
    character.hatSpeed = character.BaseSpeed() * kHatSpeedFactor;
    AnnounceHat(arena, character, cell);
}

std::optional<Cell> TouchedStack(const Arena& arena, const Character& character, Cell ownPile) {
    for (const auto& [cell, height] : arena.hats) {
        if (cell != ownPile && arena.Touches(character, cell)) return cell;
    }
    return std::nullopt;
}

}  // namespace

void StepHats(Arena& arena) {
    for (auto& [id, character] : arena.characters) {
        const auto pile = PileOf(arena, character.Team());
        if (!pile) continue;
        if (character.hatSpeed) {
            if (arena.Touches(character, *pile)) DropHat(arena, character, *pile);
        } else if (const auto stack = TouchedStack(arena, character, *pile)) {
            TakeHat(arena, character, *stack);
        }
    }
}

void DropHat(Arena& arena, Character& character, Cell cell) {
    if (!character.hatSpeed) return;
    character.hatSpeed.reset();
    ++arena.hats[cell];
    AnnounceHat(arena, character, cell);
}

int HatsOnPile(const Arena& arena, int team) {
    // The arena is const, and at() throws for a cell without a stack, hence contains() first.
    const auto pile = PileOf(arena, team);
    return pile && arena.hats.contains(*pile) ? arena.hats.at(*pile) : 0;
}

}  // namespace server
