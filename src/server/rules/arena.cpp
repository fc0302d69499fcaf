/*
 * Estimates where characters are and keeps their moves in order with everything else that is
 * broadcast. Positions are worked out from the last report, and the reach and touch tests build on
 * that estimate. A move goes out at once or waits in its character's queue, which is emptied
 * before an operation is echoed and otherwise gives up at most one move a step.
 */
#include "server/rules/arena.h"

namespace server {

Arena::Arena(const Mode& mode, std::uint32_t seed, Broadcast broadcast)
    : mode(mode), random(seed), broadcast(std::move(broadcast)), grid(mode.layout) {
    for (const auto& pile : mode.config.hatdata()) {
        // Piles on the same area add up: 2 and 3 make one stack of 5.
        if (pile.hatcount() > 0) hats[pile.hatarea()] += pile.hatcount();
    }
}

Point Arena::PositionOf(const Character& character) const {
    // Silence beyond the next report means that it stands against something.
    const Time walked = std::min(now - character.reportedAt, kReportInterval);
    // At speed 4, a report 0.1 seconds old puts the guess 0.4 cells ahead.
    const Point guess = Moved(character.position, character.heading, character.Speed() * Seconds(walked));
    if (!grid.Contains(guess)) return character.position;
    const Cell cell = grid.CellAt(guess);
    // The cell it already stands in is allowed even if it is not free, as when it has just dropped
    // a bomb there. Any other blocked cell leaves it at its reported position.
    return cell == grid.CellAt(character.position) || IsFree(cell) ? guess : character.position;
}

bool Arena::IsWithinReach(const Character& character, Cell cell) const {
    return grid.Contains(cell) && Distance(PositionOf(character), grid.Centre(cell)) <= kPositionSlack;
}

bool Arena::Touches(const Character& character, Cell cell) const {
    return character.IsAlive() && Distance(PositionOf(character), grid.Centre(cell)) <= kTouchDistance;
}

void Arena::Echo(Character& actor, const Frame& operation) {
    SendLatestFewMovesDroppingOlder(actor);
    broadcast(operation);
}

void Arena::Tell(const Character& character, const protoPB::OpMove& move) const {
    broadcast(OperationFrame(protoPB::Move, character.Id(), move));
}

void Arena::RelayMove(Character& character, const protoPB::OpMove& move) {
    if (character.moveQueue.Take(move, now) == Fate::GoesNow) Tell(character, move);
}

void Arena::SendLatestFewMovesDroppingOlder(Character& character) {
    for (const auto& move : character.moveQueue.TakeLatestFewDroppingTheRest()) Tell(character, move);
}

void Arena::SendNextWaitingMoves() {
    for (auto& [id, character] : characters) {
        if (const auto next = character.moveQueue.StartStep()) Tell(character, *next);
    }
}

}  // namespace server
