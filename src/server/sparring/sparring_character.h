#pragma once

#include <cstdint>
#include <functional>

#include "server/rules/match.h"
#include "server/sparring/tactics.h"

namespace server {

/// Steers one character of a match from cell centre to cell centre, with the requests and reports that a
/// client would send.
class SparringCharacter {
public:
    /// Takes a request to the match, which has acted on it when this returns.
    using Request = std::function<void(protoPB::EOpType, const Message&)>;

    SparringCharacter(const Arena& arena, int player, std::uint32_t seed, Request request, Temper temper = {})
        : arena(arena), player(player), request(std::move(request)), tactics(arena, player, seed, temper) {}
    /// Hands its requests straight to the match.
    SparringCharacter(Match& match, int player, std::uint32_t seed, Temper temper = {});

    /// Advances by kStep.
    void Step();

private:
    const Character& Self() const { return arena.characters.at(player); }

    void Walk(float distance);
    void SetOutFrom(Cell here);
    void Turn(Direction newHeading);
    void Report();
    void PickUpWhatLiesHere();

    const Arena& arena;
    int player;
    Request request;
    Tactics tactics;

    Point position;
    Direction heading = Direction::Stop;
    Cell target = 0;
};

}  // namespace server
