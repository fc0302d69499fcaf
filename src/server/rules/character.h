#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "proto/protoPB.pb.h"
#include "server/rules/grid.h"
#include "server/rules/move_queue.h"
#include "server/rules/tuning.h"

namespace server {

enum class Life { Alive, Trapped, Dead };

/// A skill between its start and its end.
struct RunningSkill {
    Time endsAt{};
    Cell cell = 0;                          ///< Where it led, or where it built.
    Direction direction = Direction::Stop;  ///< Which way its user faced.
    int target = 0;                         ///< The player whom it slows.
};

/// One character of a match, whether a player or the server steers it.
struct Character {
    protoPB::RoleInfoInRoom info;
    protoPB::PawnCfgData pawn;
    Cell home = 0;

    // The last move report that was taken, or where the rules last put it.
    Point position;
    Direction heading = Direction::Stop;
    Time reportedAt{};
    /// The earliest that its client can have been at `position`, on the match's clock. The next report is
    /// measured by the walk that the client can have made since then.
    std::chrono::microseconds positionSince{};
    /// Its client said last that it stands, so that the time until its next report gives no walk.
    bool standing = true;
    /// Reports sent before this may still come from where it was before the rules last put it somewhere.
    Time placeHeardFrom{};
    /// Reports that were not taken because they lay in a wall or too far. An honest client has none.
    int refusedReports = 0;
    /// Its moves that the others have yet to be told of.
    MoveQueue moveQueue;

    Life life = Life::Alive;
    Time lifeChangedAt{};
    std::optional<Time> revivedAt;
    std::set<int> trappedByTeams;

    std::vector<protoPB::EBombBuff> buffs;
    /// Set while it carries a hat. The client keeps this speed whatever else happens.
    std::optional<float> hatSpeed;
    std::map<int, float> slowFactors;  ///< By the player whose skill slows it.

    std::optional<RunningSkill> skill;
    Time skillReadyAt{};

    int Id() const { return info.id(); }
    int Team() const { return info.team(); }
    bool IsAlive() const { return life == Life::Alive; }
    bool IsInvincible() const { return skill && pawn.skill().exstate() == protoPB::StateExInvincible; }

    /// From the character's own row and its buffs alone.
    float BaseSpeed() const;
    /// What it moves at now, with its skill, rivals' skills and hat.
    float Speed() const;
    int Power() const;
    int MaxBombs() const;
    protoPB::RoleProperty Properties() const;

    /// False once the value that the buff raises has reached its Max.
    bool GainsFrom(protoPB::EBombBuff buff) const;
};

}  // namespace server
