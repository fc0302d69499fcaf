#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "server/rules/arena.h"
#include "server/rules/outcome.h"
#include "server/rules/transit.h"

namespace server {

/// One match, from its first character to its outcome. It knows no sockets and no clock but its own steps.
class Match {
public:
    Match(const Mode& mode, std::uint32_t seed, Broadcast broadcast)
        : arena(mode, seed, std::move(broadcast)) {}

    const Arena& State() const { return arena; }

    /// Puts a character on its team's next start cell. In the tutorial, the players are told.
    const Character& Add(const protoPB::RoleInfoInRoom& info, const protoPB::PawnCfgData& pawn);
    /// Takes a character out, with its hat and its skill. The caller then announces the departure.
    void Remove(int player);

    /// Acts on a player's request, if the rules allow it, and returns why it was refused if the log should
    /// hear of it. `transit` tells when the client sent it. Throws DecodeError.
    std::optional<std::string> Operate(int player, protoPB::EOpType type, std::string_view data,
                                       const Transit& transit = {});

    /// Advances by kStep.
    void Step();
    /// A step in which the rules stand still, while players load: only the moves that waited for it go.
    void Idle() { arena.SendNextWaitingMoves(); }

    /// Whether the outcome stands and the players may be told.
    bool IsOver() const { return outcome && arena.now >= outcome->resultAt; }
    /// Nothing until the outcome stands.
    Reward RewardOf(int team) const { return outcome ? RewardFor(arena, *outcome, team) : Reward{}; }
    /// Whether the player's character came before the outcome, and so may be paid by it.
    bool TookPart(int player) const {
        return arena.characters.contains(player) && !latecomers.contains(player);
    }

private:
    Arena arena;
    std::optional<Outcome> outcome;
    std::set<int> latecomers;  ///< Added once the outcome stood.
};

}  // namespace server
