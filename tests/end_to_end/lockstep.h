#pragma once

#include <deque>
#include <functional>

#include "link/package.h"
#include "server/rules/tuning.h"

class LocalServer;

/// Keeps the real server in step with the connected client. Their bytes go over the socket, but when they
/// arrive depends on game time alone, so a run is the same on any machine.
class Lockstep {
public:
    explicit Lockstep(LocalServer& server) : server(server) {}

    /// How long the server's words take to reach the client.
    server::Time lag{};
    /// The server still answers, but its clock stands still.
    bool paused = false;

    /// Call before each frame of the client. `onStep` runs after each step of the server's rules.
    void Advance(float seconds, const std::function<void()>& onStep);
    /// Call after each frame. A marked ping's round trip: the server has acted on all that the client sent,
    /// and all that the server sent is kept until it is due.
    void Exchange();

private:
    struct Delayed {
        Package package;
        double dueAt;
    };

    LocalServer& server;
    std::deque<Delayed> onTheWay;
    /// Seconds that the server has yet to be given.
    float owed = 0;
};
