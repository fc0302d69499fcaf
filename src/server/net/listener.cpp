#include "server/net/listener.h"

#include <spdlog/spdlog.h>

namespace server {
namespace {

using asio::ip::tcp;

Peer PeerAt(const tcp::endpoint& remote, const Limits& limits) {
    asio::ip::address address = remote.address();
    if (limits.countAs) address = asio::ip::make_address(limits.countAs(address.to_string()));
    if (address.is_v4()) {
        const auto bytes = address.to_v4().to_bytes();
        return {PeerName(address.to_string(), false, remote.port()), HouseholdOf(bytes), NetworkOf(bytes)};
    }
    const auto bytes = address.to_v6().to_bytes();
    return {PeerName(address.to_string(), true, remote.port()), HouseholdOf(bytes), NetworkOf(bytes)};
}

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
        Admit(std::move(socket));
        Accept();
    });
}

void Listener::Admit(tcp::socket socket) {
    asio::error_code error;
    const auto remote = socket.remote_endpoint(error);
    if (error) return;  // Gone already.
    Peer peer = PeerAt(remote, game.limits);
    const Limits& limits = game.limits;
    const char* refusal = roster.strangers.Excess(peer, limits.strangers, limits.strangersPerAddress,
                                                  limits.householdsPerNetwork);
    // A closed link is the refusal: the client says that it cannot connect, and may try again. Peers of
    // many addresses would otherwise take every descriptor, and then the kernel would hold newcomers
    // unanswered.
    if (refusal) {
        if (game.quotas.TakeLogLine(peer.household, game.now))
            spdlog::info("{} refused: too many connections {} that have not logged in", peer.name, refusal);
        return;
    }
    connections.push_back(std::make_shared<Connection>(std::move(socket), std::move(peer), roster));
    connections.back()->Start(game);
}

void Listener::Sweep() {
    game.quotas.Tidy(game.now);
    std::erase_if(connections, [](const auto& connection) { return connection->HasEnded(); });
    for (const auto& connection : connections) connection->CloseIfSilent();
    if (!accepting) Accept();
}

void Listener::Resume() {
    for (const auto& connection : std::exchange(roster.sated, {})) connection->Resume();
}

}  // namespace server
