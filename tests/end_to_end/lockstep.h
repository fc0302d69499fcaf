#pragma once

#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "end_to_end/relay.h"
#include "link/package.h"
#include "proto/protoPB.pb.h"
#include "server/net/gate.h"
#include "server/rules/tuning.h"

class LocalServer;

/// Keeps the real server in step with the connected client, over a link that it can make slow. Their bytes
/// go over sockets, but when they arrive depends on game time and the seed alone, so a run is the same on any
/// machine. Each direction keeps its order, as TCP does.
class Lockstep {
public:
    /// How long a frame takes one way: `mean`, give or take up to `jitter`, evenly spread. A `loss` share of
    /// the frames is lost once and sent again a retransmission later, and those sent after it wait for it,
    /// as TCP's do.
    struct Lag {
        server::Time mean{};
        server::Time jitter{};
        double loss = 0;
    };

    explicit Lockstep(LocalServer& server, std::uint32_t seed = 1);

    /// Where the client must look the server up: an address service of its own sends it through the link.
    std::string AddressService() const { return "127.0.0.1:" + std::to_string(gate.Port()); }

    Lag toClient;
    Lag toServer;
    /// The server still answers, but its clock stands still.
    bool paused = false;
    /// Every move that the client has reported, in the order sent.
    std::vector<protoPB::OpMove> reported;
    /// Every move of another player that the client has been handed, by that player's number, in order.
    std::map<int, std::vector<protoPB::OpMove>> heard;

    /// The same lag both ways.
    void SetLag(Lag both) { toClient = toServer = both; }
    /// The longest that a request and its answer take.
    server::Time LongestRoundTrip() const;
    /// From now on, for `span`, nothing arrives either way; then all that is due arrives at once.
    void Stall(server::Time span);

    /// Call before each frame of the client. `onStep` runs after each step of the server's rules.
    void Advance(float seconds, const std::function<void()>& onStep);
    /// Call after each frame. A marked round trip through the link: the server has taken all that is due of
    /// what the client sent, and all that the server sent is kept until it is due.
    void Exchange();

private:
    struct Delayed {
        Package package;
        double dueAt;
    };
    struct Sent {
        server::Frame frame;
        double dueAt;
    };
    struct Held {
        double from;
        double until;
    };
    /// One direction's frames in the order sent.
    struct Way {
        std::mt19937 random;
        double lastDue = 0;

        /// When a frame sent now arrives: never before one sent earlier.
        double DueAt(const Lag& lag);
    };

    bool IsStalled(double at) const;
    /// Hands the server what has arrived by `at`. With `always`, waits for its answer even if nothing has.
    void Deliver(double at, bool always);
    /// Polls the server and passes what it sends on to the client, up to its answer to a marked ping.
    void PassServersUpToMark();

    LocalServer& server;
    Relay relay;
    server::Gate gate;
    Way up;
    Way down;
    std::deque<Sent> toServerQueue;
    std::deque<Delayed> onTheWay;
    std::vector<Held> stalls;
    /// Seconds that the server has yet to be given.
    float owed = 0;
};
