#include "server/net/client_clock.h"

#include <algorithm>
#include <cmath>

namespace server {
namespace {

/// Beyond this a float's clock ticks in steps of more than 30 ms, and no client runs for so long.
constexpr float kLongestClientClock = 500'000;
/// The client's timer fires at the first frame after its time, and frames are at most this long.
constexpr Time kPingJitter = 100ms;

}  // namespace

void ClientClock::Ping(float seconds, Time arrival) {
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > kLongestClientClock) return;
    const auto clock = std::chrono::round<Time>(std::chrono::duration<float>(seconds));
    if (last && clock - last->clock < kPingInterval / 2) return;
    offset = last ? std::min(offset, arrival - clock) : arrival - clock;
    last = Taken{.clock = clock, .sent = clock + offset, .arrival = arrival};
}

Transit ClientClock::TransitOf(Time arrival) const {
    if (!last) return {};
    // Sent after the last ping and before the next one, which comes an interval later on the client's clock.
    // Most likely it was on its way as long as that ping, unless it came more than an interval after it.
    const Time earliest = last->sent;
    const Time latest = std::min(earliest + kPingInterval + kPingJitter, arrival);
    const Time likely = earliest + std::min(arrival - last->arrival, kPingInterval);
    return {
        .least = arrival - latest, .likely = arrival - std::min(likely, latest), .most = arrival - earliest};
}

}  // namespace server
