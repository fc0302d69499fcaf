#pragma once

#include <optional>
#include <set>

#include "server/rules/arena.h"

namespace server {

/// How a match ended.
struct Outcome {
    std::set<int> leaders;  ///< The winning team, or those that drew.
    Time resultAt{};        ///< When the players may be told.
    /// The rivals all left before the match had run long enough for their leaving to pay a win.
    bool walkover = false;
};

/// None while the match goes on.
std::optional<Outcome> Decide(const Arena& arena);

Reward RewardFor(const Arena& arena, const Outcome& outcome, int team);

}  // namespace server
