#pragma once

#include <cstdint>

#include "server/rules/match.h"
#include "server/sparring/tactics.h"

namespace server {

/// Steers one character of a match from cell centre to cell centre, with the requests and reports that a
/// client would send.
class SparringCharacter {
public:
    SparringCharacter(Match& match, int player, std::uint32_t seed)
        : match(match), player(player), tactics(match.State(), player, seed) {}

    /// Advances by kStep.
    void Step();

private:
    const Character& Self() const { return match.State().characters.at(player); }

    void Walk(float distance);
    void SetOutFrom(Cell here);
    void Turn(Direction newHeading);
    void Report();
    void PickUpWhatLiesHere();

    Match& match;
    int player;
    Tactics tactics;

    Point position;
    Direction heading = Direction::Stop;
    Cell target = 0;
};

}  // namespace server
