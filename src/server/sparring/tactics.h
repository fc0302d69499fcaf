#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "server/rules/arena.h"

namespace server {

/// How hard a sparring character plays. The defaults are its full strength.
struct Temper {
    Time shortestBombGap = kFuse + 300ms;
    Time longestBombGap = kFuse + 2s;
    /// How often it sets out after the players rather than the crates, for a few seconds.
    int huntingPercent = 55;
    /// How often it stops at a cell on its way, and for how long.
    int restPercent = 15;
    Time shortestRest = 300ms;
    Time longestRest = 900ms;
};

/// What a sparring character does on reaching the centre of a cell.
struct Decision {
    bool dropBomb = false;
    Direction heading = Direction::Stop;
};

/// The mind of a sparring character. It is made to lose to an attentive newcomer: it dawdles, keeps to one
/// bomb at a time, notices other people's bombs late, and now and then freezes in front of one.
class Tactics {
public:
    Tactics(const Arena& arena, int player, std::uint32_t seed, Temper temper = {})
        : arena(arena), player(player), temper(temper), random(seed) {}

    Decision Decide(Cell here, Direction cameBy);

private:
    using Cells = std::set<Cell>;
    using CellTest = std::function<bool(Cell)>;

    /// How it takes one bomb.
    struct Sighting {
        Time blowsAt{};
        Time reactsAt{};
        bool frightens = false;
    };

    const Character& Self() const { return arena.characters.at(player); }

    void LookAtBombs();
    Cells FlamesOf(const std::function<bool(const Sighting&)>& counts) const;
    void UpdateMood();
    std::optional<Direction> BombAndRun(Cell here, const Cells& danger);
    std::optional<Direction> Errand(Cell here, const Cells& danger);
    Direction Wander(Cell here, Direction cameBy, const Cells& danger);

    bool BreaksCrate(Cell cell) const;
    bool HasOpponent(Cell cell, Life life) const;
    bool ThreatensOpponent(Cell cell) const;
    /// The first step of a shortest way to another cell that is a goal, within `maxSteps`.
    std::optional<Direction> WayTo(Cell from, const CellTest& isGoal, const Cells& avoided, int maxSteps);

    const Arena& arena;
    int player;
    Temper temper;
    Random random;

    std::map<Cell, Sighting> sightings;
    bool hunting = false;
    Time moodEndsAt{};
    Time nextBombAt{};
    Time restsUntil{};
};

}  // namespace server
