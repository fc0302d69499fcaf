#pragma once

#include <memory>
#include <string>

#include "server/rules/arena.h"
#include "server/server.h"
#include "support/temporary_folder.h"

/// Options for a server on free loopback ports, with the built tables and a fixed seed. Registrations
/// and players from one address are not limited.
server::Options LoopbackOptions(const std::string& dataDir = {});

/// Puts a character on the cell's centre as no rule would, for a test to set its scene. The server then takes
/// a report from there as if the character had walked.
void Teleport(const server::Arena& arena, int player, server::Cell cell);

/// The real server inside the test, on real sockets and a clock that only Advance moves.
/// It acts only during Poll and Advance, so between them its state can be read freely.
class LocalServer {
public:
    /// Sets the options' clock and data folder itself.
    explicit LocalServer(server::Options options = LoopbackOptions());

    /// "127.0.0.1:port", as the client's --address-service takes it.
    std::string AddressService() const { return "127.0.0.1:" + std::to_string(HttpPort()); }
    int HttpPort() const { return options.httpPort; }
    int GamePort() const { return options.gamePort; }
    const std::string& DataDir() const { return folder.Path(); }

    /// Handles what has arrived.
    void Poll();
    /// Moves the clock and runs the matches. Like any client, a player must speak every few seconds to stay.
    void Advance(server::Time time);

    /// Drops every connection and room, and starts again on the same ports and accounts.
    void Restart();

    /// What the match of a room holds now. Rooms are numbered from 1. Throws if it has no match.
    const server::Arena& MatchIn(int room) const;

private:
    TemporaryFolder folder;
    server::Options options;
    server::Time now{};
    std::unique_ptr<server::Server> running;
};
