#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <asio/ip/tcp.hpp>

#include "server/net/session.h"

namespace server {

class Connection;

/// What a listener knows of all its connections together, which each keeps current for itself.
struct Roster {
    PeerCount strangers;  ///< Open, and not logged in.
    /// Those that have acted on all the frames that this step allows, and read no more until the next.
    std::vector<std::shared_ptr<Connection>> sated;
};

/// A session on a TCP socket. Its pending reads and writes keep it alive.
class Connection : public Link, public std::enable_shared_from_this<Connection> {
public:
    /// The roster outlives every callback of the connection.
    Connection(asio::ip::tcp::socket socket, Peer peer, Roster& roster)
        : socket(std::move(socket)), peer(std::move(peer)), roster(roster) {}

    /// `game` outlives the connection.
    void Start(Game& game);
    void CloseIfSilent();
    /// In a new step, acts on what waits and reads on, if it was sated.
    void Resume();
    bool MayLog() override;
    /// Takes the player out of the game. Follows Close, once nothing of the game is running.
    void EndSession();
    bool HasEnded() const { return !session; }

private:
    void Write(std::string_view bytes) override;
    void OnClose(std::string_view reason) override;
    void Read();
    /// Reads on, unless the session has taken all the frames of this step.
    void ReadOn();
    void Flush();
    /// Counts the link among the strangers, or no longer, as it is now.
    void Recount();

    asio::ip::tcp::socket socket;
    const Peer peer;
    Roster& roster;
    Game* game = nullptr;
    std::optional<Session> session;
    bool countedAsStranger = false;
    bool sated = false;
    std::array<char, 4096> incoming{};
    std::string sending;  ///< The socket has this.
    std::string waiting;  ///< This is next.
};

}  // namespace server
