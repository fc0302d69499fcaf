#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "server/rules/character.h"
#include "server/rules/grid.h"
#include "server/rules/random.h"
#include "server/store/tables.h"
#include "server/wire/frame.h"

namespace server {

/// A barrier that a skill built.
struct Barrier {
    Time roseAt{};
    /// Those who stood against it as it rose, or stepped into it before their clients can have seen it. They
    /// may walk on through it.
    std::set<int> passable;
};

struct Bomb {
    int owner = 0;
    int team = 0;
    int power = 0;
    Time blowsAt{};
};

/// Hands a frame to every player of the match.
using Broadcast = std::function<void(const Frame&)>;

/// Everything that is true of one match. The files beside this one are the rules that change it.
struct Arena {
    Arena(const Mode& mode, std::uint32_t seed, Broadcast broadcast);

    /// Floor without a bomb.
    bool IsFree(Cell cell) const { return grid.At(cell) == Tile::Floor && !bombs.contains(cell); }
    /// The last reported position, walked on to now.
    Point PositionOf(const Character& character) const;
    Cell CellOf(const Character& character) const { return grid.CellAt(PositionOf(character)); }
    /// Whether a client may fairly say that the character is at the cell, which may be any number.
    bool IsWithinReach(const Character& character, Cell cell) const;
    bool Touches(const Character& character, Cell cell) const;

    void Announce(protoPB::EGameEvent event, const Message& message) const {
        broadcast(EventFrame(event, message));
    }
    /// An operation takes effect, on its sender's client too, when it comes back. The latest few of the
    /// actor's moves that wait go first, so that the others see the operation made where it was.
    void Echo(Character& actor, const Frame& operation);
    void Echo(protoPB::EOpType type, Character& actor, const Message& message) {
        Echo(actor, OperationFrame(type, actor.Id(), message));
    }

    /// Passes a move of the character on now, or later as its queue decides.
    void RelayMove(Character& character, const protoPB::OpMove& move);
    /// Sends the latest few of the character's moves that wait, and drops the older ones. The rules do so
    /// before they act for it, or put it somewhere themselves, which an older move must not undo.
    void SendLatestFewMovesDroppingOlder(Character& character);
    /// Starts a step: each character's oldest move that waits goes, as the first of this step.
    void SendNextWaitingMoves();

    const Mode& mode;
    Random random;
    Broadcast broadcast;
    Time now{};

    Grid grid;
    std::map<int, Character> characters;  ///< By player number.
    std::map<Cell, Bomb> bombs;
    std::map<Cell, protoPB::EBombBuff> buffs;
    std::map<Cell, int> hats;  ///< The height of each stack; none is empty.
    std::set<Cell> brokenCrates;
    std::map<Cell, Barrier> barriers;

    std::map<int, int> knockouts;  ///< By the team that scored them.
    std::optional<Time> lastDeathAt;
    /// Once the outcome stands, nobody is trapped or dies any more.
    bool decided = false;

private:
    void Tell(const Character& character, const protoPB::OpMove& move) const;
};

}  // namespace server
