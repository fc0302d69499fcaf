#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "bench/relay/faults.h"
#include "server/wire/frame.h"

namespace bench {

struct Place {
    float x = 0;
    float y = 0;
    bool operator==(const Place&) const = default;
};

/// Reads one player's game connection as it passes, and tells when the server shows that player somewhere
/// else than its client said. The server sends every player's move back to all, the mover too, and a refused
/// report comes back as a stop where the character last stood. This works on any build of the server, which
/// need not log its refusals.
class MoveWatch {
public:
    MoveWatch(std::string client, Clock::time_point start) : client(std::move(client)), start(start) {}

    /// What the client has sent, as it comes.
    void Sent(std::string_view bytes);
    /// What the relay has handed to the server, in order.
    void Delivered(std::string_view bytes, Clock::time_point now);
    /// What the server sent this player, as it comes.
    void Received(std::string_view bytes, Clock::time_point now);

    /// Where the player's client last said it was, and where the server last showed it to all.
    std::string Where() const;
    /// A line of what was seen, or nothing if this was not a game connection.
    std::string Summary(Clock::time_point now) const;

    int refused = 0;
    /// Of the longest time for which the server showed the player elsewhere.
    Clock::duration longestHeld{};
    /// Cells between the player's own place and where the others were shown it.
    float farthestOff = 0;

private:
    void OnReport(Place place);
    void OnEcho(int player, Place shown, Clock::time_point now);

    std::string client;
    Clock::time_point start;
    server::FrameReader sent{server::Sender::Client};
    server::FrameReader fromClient{server::Sender::Client};
    server::FrameReader fromServer{server::Sender::Server};
    /// A stream that broke the framing is no longer read; the relay still passes it on.
    bool readable = true;
    /// Reports that the server has, whose echo has not come yet.
    std::deque<Place> unanswered;
    std::optional<int> player;
    std::optional<Place> ownPlace;
    std::optional<Place> shownPlace;
    std::optional<Clock::time_point> heldSince;
};

}  // namespace bench
