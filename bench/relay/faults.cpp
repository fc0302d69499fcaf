/*
 * Works out when a segment arrives: first when it leaves, given an outage or a loss, then its
 * crossing time with jitter, and last its place behind earlier segments.
 */
#include "bench/relay/faults.h"

#include <algorithm>

namespace bench {

Clock::time_point FaultyDirection::Arrival(Clock::time_point now, const std::optional<Outage>& outage) {
    ++segments;
    const auto timeOut = RetransmissionTimeOut();
    Clock::time_point leaves = now;
    if (outage && now >= outage->from && now < outage->until) {
        if (outage->pulled) {
            if (!firstLost || *firstLost < outage->from) firstLost = now;
            // Sent again after one time-out, then after two more, four more...
            auto wait = std::chrono::duration_cast<Clock::duration>(timeOut);
            // With a time-out of 300 ms and a pull of 2 s, the tries come at 300, 900 and 2100 ms
            // after the first loss, and the last gets through.
            leaves = *firstLost + wait;
            while (leaves < outage->until) leaves += (wait *= 2);
            ++resent;
        } else {
            leaves = outage->until;
        }
    } else if (std::uniform_real_distribution<double>(0, 100)(*dice) < conditions->lossPercent) {
        leaves = now + timeOut;
        ++resent;
    }
    const auto halfJitter = std::chrono::duration_cast<std::chrono::microseconds>(conditions->jitter / 2);
    const std::chrono::microseconds late(
        std::uniform_int_distribution<std::int64_t>(-halfJitter.count(), halfJitter.count())(*dice));
    // Jitter larger than the round trip could make the crossing negative, so it stops at zero.
    const Clock::time_point crossed =
        leaves + std::max<Clock::duration>(conditions->roundTrip / 2 + late, {});
    lastArrival = std::max(crossed, lastArrival);
    return lastArrival;
}

}  // namespace bench
