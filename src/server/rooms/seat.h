#pragma once

#include <vector>

#include "server/store/accounts.h"
#include "server/wire/link.h"

namespace server {

/// Someone who has logged in. Its session takes it out of the lobby before it ends.
struct Player {
    Link& link;
    AccountId account = 0;
};

/// A player's place in a room.
class Seat {
public:
    Seat(const Player& player, protoPB::RoleInfoInRoom info) : player(&player), info(std::move(info)) {}

    void Send(const Frame& frame);

    /// Keeps frames back from now on, since a client loses those that come while it loads a scene.
    void Hold() { holding = true; }
    bool IsHeld() const { return holding; }
    /// Sends what was kept back.
    void Release();
    /// Forgets what was kept back.
    void Discard();

    const Player* player;
    protoPB::RoleInfoInRoom info;
    bool ready = false;

private:
    bool holding = false;
    std::vector<Frame> held;
    std::size_t heldBytes = 0;
};

}  // namespace server
