#include "server/rules/move_queue.h"

#include <algorithm>
#include <utility>

namespace server {

Fate MoveQueue::Take(const protoPB::OpMove& move, Time now) {
    // A client that walks reports every interval, so a longer silence may hide turns, which the burst that
    // ends it brings. Once nothing waits, that burst has gone, and what was left of its silence with it.
    const Time heardNothingFor = std::max(now - std::exchange(heardAt, now) - kReportInterval, Time{});
    const bool burstGone = waiting.empty() && !movePassedOn;
    silence = std::min((burstGone ? Time{} : silence) + heardNothingFor, kLongestSilenceKept);

    const Fate fate = FateOf(move.direction());
    switch (fate) {
        case Fate::GoesNow:
            movePassedOn = true;
            placed = false;
            break;
        case Fate::Waits:
            if (waiting.size() >= kFewMovesWaiting) silence -= kSilencePerTurn;
            waiting.push_back(move);
            break;
        case Fate::ReplacesTheLast: waiting.back() = move; break;
    }
    return fate;
}

Fate MoveQueue::FateOf(int direction) const {
    if (placed || (waiting.empty() && !movePassedOn)) return Fate::GoesNow;
    if (waiting.size() < kFewMovesWaiting) return Fate::Waits;
    // A last one that goes on the way before it only brings a place, and this one brings a newer one.
    const int last = waiting.back().direction();
    if (direction == last || last == waiting.end()[-2].direction()) return Fate::ReplacesTheLast;
    // A turn or a stop. One that no silence can have hidden comes too fast for an honest client: it outdates
    // the last, so that a stop is never lost while it is the latest.
    return silence >= kSilencePerTurn ? Fate::Waits : Fate::ReplacesTheLast;
}

std::optional<protoPB::OpMove> MoveQueue::StartStep() {
    movePassedOn = !waiting.empty();
    if (!movePassedOn) return std::nullopt;
    protoPB::OpMove next = std::move(waiting.front());
    waiting.pop_front();
    return next;
}

std::vector<protoPB::OpMove> MoveQueue::TakeLatestFewDroppingTheRest() {
    const auto from = waiting.size() > kFewMovesWaiting ? waiting.end() - kFewMovesWaiting : waiting.begin();
    std::vector<protoPB::OpMove> latest(std::make_move_iterator(from),
                                        std::make_move_iterator(waiting.end()));
    waiting.clear();
    movePassedOn = movePassedOn || !latest.empty();
    return latest;
}

void MoveQueue::Placed(Time now) {
    placed = true;
    heardAt = now;
}

}  // namespace server
