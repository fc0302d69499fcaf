#include "server/net/listener.h"

#include <spdlog/spdlog.h>

namespace server {
namespace {

using asio::ip::tcp;

tcp::acceptor Listen(asio::io_context& io, const std::string& address, int port) {
    try {
        return {io, tcp::resolver(io).resolve(address, std::to_string(port))->endpoint()};
    } catch (const asio::system_error& error) {
        throw std::runtime_error(fmt::format("cannot listen on {} port {} for the game: {}", address, port,
                                             error.code().message()));
    }
}

}  // namespace

Listener::Listener(asio::io_context& io, Game& game, const std::string& address, int port)
    : game(game), acceptor(Listen(io, address, port)) {
    Accept();
}

Listener::~Listener() {
    // All are closed first, so that no departure is sent to those who remain.
    for (const auto& connection : connections) connection->Close("the server stops");
    for (const auto& connection : connections) connection->EndSession();
}

void Listener::Accept() {
    accepting = true;
    acceptor.async_accept([this](asio::error_code error, tcp::socket socket) {
        accepting = false;
        // Out of descriptors, say. Trying again at once would spin, so the next sweep does.
        if (error) return spdlog::debug("cannot accept a connection: {}", error.message());
        connections.push_back(std::make_shared<Connection>(std::move(socket)));
        connections.back()->Start(game);
        Accept();
    });
}

void Listener::Sweep() {
    std::erase_if(connections, [](const auto& connection) { return connection->HasEnded(); });
    for (const auto& connection : connections) connection->CloseIfSilent();
    if (!accepting) Accept();
}

}  // namespace server
