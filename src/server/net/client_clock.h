#pragma once

#include <optional>

#include "server/rules/transit.h"

namespace server {

/// A client pings this often, by its own clock.
constexpr Time kPingInterval = 1s;

/// The server's image of a client's clock, from the times that its pings carry. Frames come in the order in
/// which they were sent, so whatever came between two pings was sent within the interval between them,
/// however late it arrived.
///
/// The image runs behind the client's clock by the fastest that a ping has ever been on its way, so it never
/// runs ahead of the pings' arrival: a client that claims a fast clock gains nothing over the time that
/// passes.
class ClientClock {
public:
    /// A ping that carries `seconds` of the client's clock and arrives at `arrival`. One that is not finite,
    /// not positive, absurdly large, or less than half an interval after the last one taken tells nothing.
    void Ping(float seconds, Time arrival);

    /// How long a frame that arrives now was on its way. All zero until a ping has been taken.
    Transit TransitOf(Time arrival) const;

private:
    struct Taken {
        Time clock;    ///< The ping's own time.
        Time sent;     ///< In the image.
        Time arrival;  ///< On the server's clock.
    };

    std::optional<Taken> last;
    /// The least of arrival minus own time over the pings taken.
    Time offset{};
};

}  // namespace server
