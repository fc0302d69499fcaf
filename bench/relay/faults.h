#pragma once

#include <chrono>
#include <optional>
#include <random>

/// The faults of one direction of a player's link, as its TCP stream would show them. The relay ends both TCP
/// connections itself, so nothing is lost for real: a fault only moves the moment at which each segment (one
/// read from the sender) reaches the other side. Segments keep their order, as TCP hands them over, so a late
/// one holds up all that follow it.
namespace bench {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

struct Conditions {
    /// Both ways together; each direction takes half.
    Milliseconds roundTrip{0};
    /// Both ways together: each segment of a direction comes up to half of it early or late.
    Milliseconds jitter{0};
    /// Of the segments of each direction.
    double lossPercent = 0;
};

/// A span in which the link carries nothing. A stalled link keeps what is sent and passes it on when the
/// stall ends, as a radio link that retries does. A pulled link loses it; the sender's TCP sends it again
/// after a time-out that doubles with each try, and so passes it on at the first try after the link is back.
struct Outage {
    Clock::time_point from;
    Clock::time_point until;
    bool pulled = false;
};

class FaultyDirection {
public:
    FaultyDirection(const Conditions& conditions, std::mt19937& dice)
        : conditions(&conditions), dice(&dice) {}

    /// When a segment that the sender wrote at `now` reaches the other side.
    Clock::time_point Arrival(Clock::time_point now, const std::optional<Outage>& outage);

    /// As the sender's TCP takes it for a steady link: the round trip, and the least allowance for its
    /// variance, 200 ms.
    Milliseconds RetransmissionTimeOut() const { return conditions->roundTrip + Milliseconds(200); }

    int segments = 0;
    /// To a loss or a pulled link, each resent once at least.
    int resent = 0;

private:
    const Conditions* conditions;
    std::mt19937* dice;
    Clock::time_point lastArrival{};
    /// The first segment that the current pulled link lost, whose retransmissions the others wait for.
    std::optional<Clock::time_point> firstLost;
};

}  // namespace bench
