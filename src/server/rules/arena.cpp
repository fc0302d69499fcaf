#include "server/rules/arena.h"

namespace server {

Arena::Arena(const Mode& mode, std::uint32_t seed, Broadcast broadcast)
    : mode(mode), random(seed), broadcast(std::move(broadcast)), grid(mode.layout) {
    for (const auto& pile : mode.config.hatdata()) {
        if (pile.hatcount() > 0) hats[pile.hatarea()] += pile.hatcount();
    }
}

Point Arena::PositionOf(const Character& character) const {
    // Silence beyond the next report means that it stands against something.
    const Time walked = std::min(now - character.reportedAt, kReportInterval);
    const Point guess = Moved(character.position, character.heading, character.Speed() * Seconds(walked));
    if (!grid.Contains(guess)) return character.position;
    const Cell cell = grid.CellAt(guess);
    return cell == grid.CellAt(character.position) || IsFree(cell) ? guess : character.position;
}

bool Arena::IsWithinReach(const Character& character, Cell cell) const {
    return grid.Contains(cell) && Distance(PositionOf(character), grid.Centre(cell)) <= kPositionSlack;
}

bool Arena::Touches(const Character& character, Cell cell) const {
    return character.IsAlive() && Distance(PositionOf(character), grid.Centre(cell)) <= kTouchDistance;
}

void Arena::Echo(Character& actor, const Frame& operation) {
    SendWaitingMoves(actor);
    broadcast(operation);
}

void Arena::Tell(const Character& character, const protoPB::OpMove& move) const {
    broadcast(OperationFrame(protoPB::Move, character.Id(), move));
}

void Arena::RelayMove(Character& character, const protoPB::OpMove& move) {
    if (!character.movePassedOn) {
        character.movePassedOn = true;
        return Tell(character, move);
    }
    auto& waiting = character.movesWaiting;
    if (waiting.size() >= kFewMovesWaiting) {
        const int last = waiting.back().direction();
        const int before = waiting.end()[-2].direction();
        // A last move that goes on the way before it only brings a place, and the next one brings a newer
        // one. A flood that turns at every report loses its latest turns, never its place.
        if (last == move.direction() || last == before || waiting.size() >= kMostMovesWaiting) {
            waiting.back() = move;
            return;
        }
    }
    waiting.push_back(move);
}

void Arena::SendWaitingMoves(Character& character) {
    auto& waiting = character.movesWaiting;
    // The others' clients take one move a frame, so more of them would hold up the operation that follows.
    // Older ones than these are long walked past.
    if (waiting.size() > kFewMovesWaiting) waiting.erase(waiting.begin(), waiting.end() - kFewMovesWaiting);
    for (; !waiting.empty(); waiting.pop_front()) Tell(character, waiting.front());
}

void Arena::SendNextWaitingMoves() {
    for (auto& [id, character] : characters) {
        character.movePassedOn = !character.movesWaiting.empty();
        if (!character.movePassedOn) continue;
        Tell(character, character.movesWaiting.front());
        character.movesWaiting.pop_front();
    }
}

}  // namespace server
