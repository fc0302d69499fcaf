#pragma once

#include <memory>
#include <string>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "server/net/connection.h"

namespace server {

/// The game port, and the connections that came through it.
class Listener {
public:
    /// Throws if the address cannot be listened on. `io` must not run once this is gone.
    Listener(asio::io_context& io, Game& game, const std::string& address, int port);
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener();

    int Port() const { return acceptor.local_endpoint().port(); }
    /// Closes silent connections and forgets closed ones.
    void Sweep();
    /// At each step of the game: the connections that have taken all the frames of the last one act again.
    void Resume();

private:
    void Accept();
    /// Closes the socket at once if its household or network, or the server, has too many strangers already.
    void Admit(asio::ip::tcp::socket socket);

    Game& game;
    asio::ip::tcp::acceptor acceptor;
    bool accepting = false;
    Roster roster;
    std::vector<std::shared_ptr<Connection>> connections;
};

}  // namespace server
