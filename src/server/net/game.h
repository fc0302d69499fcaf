#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "server/net/peer.h"
#include "server/net/quotas.h"
#include "server/rooms/lobby.h"

namespace server {

/// What all sessions share: the whole game server but for its sockets and its clock.
struct Game {
    Game(const std::string& resourceDir, const std::string& databasePath, std::uint32_t seed,
         const Limits& limits = {})
        : tables(resourceDir),
          accounts(databasePath),
          lobby(tables, accounts, seed),
          limits(limits),
          quotas(limits) {}

    /// Runs every whole step up to `time`, which counts from the server's start.
    void AdvanceTo(Time time) {
        for (; now + kStep <= time; now += kStep) lobby.Step();
    }

    const Tables tables;
    Accounts accounts;
    Lobby lobby;
    const Limits limits;
    Quotas quotas;
    /// The one link on which each account is logged in.
    std::map<AccountId, Link*> logins;
    /// Sessions logged in.
    PeerCount players;
    bool allowDebug = false;
    Time now{};
};

}  // namespace server
