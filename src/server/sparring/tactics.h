#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "server/rules/arena.h"

namespace server {

/// What a sparring character does on reaching the centre of a cell.
struct Decision {
    bool dropBomb = false;
    Direction heading = Direction::Stop;
};

/// The mind of a sparring character. It is made to lose to an attentive newcomer: it dawdles, keeps to one
/// bomb at a time, notices other people's bombs late, and now and then freezes in front of one.
class Tactics {
public:
    Tactics(const Arena& arena, int player, std::uint32_t seed)
        : arena(arena), player(player), random(seed) {}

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
    Random random;

    std::map<Cell, Sighting> sightings;
    bool hunting = false;
    Time moodEndsAt{};
    Time nextBombAt{};
    Time restsUntil{};
};

}  // namespace server
