/*
 * Exchanges datagrams with one peer on a thread of its own. The constructor starts the name
 * lookup, and until that ends Send keeps datagrams in `early`. Open then connects the socket,
 * sends those in order and starts receiving; each receive handler passes its datagram on before it
 * asks for the next, so one buffer is enough.
 */
#include "engine/net/udp_socket.h"

#include <algorithm>
#include <array>

#include <asio/ip/udp.hpp>

#include "engine/core/log.h"
#include "engine/net/socket_thread.h"

namespace engine {

using asio::ip::udp;

/// Belongs to the socket thread.
class UdpSocket::Channel {
public:
    explicit Channel(Receiver receive) : receive(std::move(receive)) {}

    SocketThread thread;

    void Open(std::error_code error, const SocketThread::Addresses& addresses, std::uint16_t port) {
        // No handshake tells which address works; IPv4 sorts first and is the safer guess.
        if (!error) socket.connect({*std::min_element(addresses.begin(), addresses.end()), port}, error);
        // With a full system buffer a send now fails and is logged, rather than holding up the
        // thread.
        if (!error) socket.non_blocking(true, error);
        // Cleared before the loop below, or Send would put the datagrams back into `early`.
        lookingUp = false;
        const auto waiting = std::move(early);
        if (error) return LogError("cannot open a UDP socket: {}", error.message());

        for (const std::string& datagram : waiting) Send(datagram);
        ReceiveNext();
    }

    void Send(const std::string& datagram) {
        if (lookingUp) return early.push_back(datagram);
        std::error_code error;
        socket.send(asio::buffer(datagram), 0, error);
        if (error) LogError("cannot send a datagram: {}", error.message());
    }

private:
    void ReceiveNext() {
        socket.async_receive(asio::buffer(buffer), [this](std::error_code error, std::size_t size) {
            if (error) {
                LogError("cannot receive a datagram: {}", error.message());
            } else {
                // Caught here, so that a throwing receiver does not keep ReceiveNext from being
                // called again.
                LogExceptions([&] { receive({buffer.data(), size}); });
            }
            // A refusal only says that the peer was not listening when some earlier datagram came.
            if (!error || error == asio::error::connection_refused) ReceiveNext();
        });
    }

    Receiver receive;
    udp::socket socket{thread.Context()};
    bool lookingUp = true;
    std::vector<std::string> early;
    // Holds the largest UDP datagram, so none is cut short. The receiver gets a view into it, good
    // only until it returns.
    std::array<char, 65536> buffer{};
};

UdpSocket::UdpSocket(std::string host, std::uint16_t port, Receiver receive)
    : channel(std::make_unique<Channel>(std::move(receive))) {
    channel->thread.LookUp(std::move(host), [this, port](std::error_code error, const auto& addresses) {
        channel->Open(error, addresses, port);
    });
}

UdpSocket::~UdpSocket() {
    // Handlers reach the channel through `this`, so they must have ended before the pointer is
    // destroyed.
    channel->thread.Stop();
}

void UdpSocket::Send(std::string_view datagram) {
    // Copied, because the caller's view may be gone by the time the handler runs.
    channel->thread.Post([this, copy = std::string(datagram)] { channel->Send(copy); });
}

}  // namespace engine
