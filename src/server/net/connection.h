#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <asio/ip/tcp.hpp>

#include "server/net/session.h"

namespace server {

/// A session on a TCP socket. Its pending reads and writes keep it alive.
class Connection : public Link, public std::enable_shared_from_this<Connection> {
public:
    Connection(asio::ip::tcp::socket socket, Peer peer) : socket(std::move(socket)), peer(std::move(peer)) {}

    /// `game` outlives the connection.
    void Start(Game& game);
    void CloseIfSilent();
    /// Open, and not logged in.
    bool IsStranger() const { return IsOpen() && session && !session->IsLoggedIn(); }
    const Peer& From() const { return peer; }
    bool MayLog() override;
    /// Takes the player out of the game. Follows Close, once nothing of the game is running.
    void EndSession() { session.reset(); }
    bool HasEnded() const { return !session; }

private:
    void Write(std::string_view bytes) override;
    void OnClose(std::string_view reason) override;
    void Read();
    void Flush();

    asio::ip::tcp::socket socket;
    const Peer peer;
    Game* game = nullptr;
    std::optional<Session> session;
    std::array<char, 4096> incoming{};
    std::string sending;  ///< The socket has this.
    std::string waiting;  ///< This is next.
};

}  // namespace server
