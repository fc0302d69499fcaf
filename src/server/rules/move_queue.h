#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "proto/protoPB.pb.h"
#include "server/rules/tuning.h"

namespace server {

/// What becomes of a character's move that the others are to be told of.
enum class Fate {
    GoesNow,          ///< Nothing of the character's waits, and none of its moves has gone in this step.
    Waits,            ///< It goes at a later step, after those that wait before it.
    ReplacesTheLast,  ///< It takes the place of the last that waits, whose news it brings or outdates.
};

/// The moves of one character that the others have yet to be told of, and the one rule of which go when. The
/// others are told at most one move of a character a step. The first few that come while one waits go as they
/// came, as a jittery or lossy link brings them. Beyond those, a repeat of a way only brings a newer place
/// and merges into the last, and a turn or stop is kept only as far as a silence of the client can have
/// hidden it: so a stall's burst keeps every turn and stop, and a client that reports without pause keeps no
/// more waiting than the few, and is seen within a few steps of where it is.
class MoveQueue {
public:
    /// Decides the fate of a move that came at `now`, and keeps it if it waits. The caller tells one that
    /// goes now.
    Fate Take(const protoPB::OpMove& move, Time now);
    /// Starts a step: returns the oldest that waits, which goes as the first of this step.
    std::optional<protoPB::OpMove> StartStep();
    /// Empties the queue for what must follow every move told before it: returns the latest few, oldest
    /// first, to go at once, and drops the older ones, which are long walked past. The others' clients take
    /// one move a frame, so more of them would hold up what follows.
    std::vector<protoPB::OpMove> TakeLatestFewDroppingTheRest();
    /// The rules have put the character somewhere at `now`, which they tell in their own message: the first
    /// report from there goes at once.
    void Placed(Time now);

    std::size_t Waiting() const { return waiting.size(); }

private:
    Fate FateOf(int direction) const;

    std::deque<protoPB::OpMove> waiting;
    /// One of its moves has gone to the others in this step.
    bool movePassedOn = false;
    bool placed = false;
    /// When its client was last heard from, or the rules placed it.
    Time heardAt{};
    /// The client's silence, beyond a report interval, since nothing was waiting, less kSilencePerTurn for
    /// each turn or stop that it kept beyond the few.
    Time silence{};
};

}  // namespace server
