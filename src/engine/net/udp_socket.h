#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Datagrams to and from one peer. No call waits for the network, and failures are logged.
class UdpSocket {
public:
    using Receiver = std::function<void(std::string_view datagram)>;

    /// `host` is a name or a numeric address. `receive` runs on the socket's own thread, and never after the
    /// destructor has returned.
    UdpSocket(std::string host, std::uint16_t port, Receiver receive);
    ~UdpSocket();

    /// A datagram sent while the name is still being looked up leaves once it is known.
    void Send(std::string_view datagram);

private:
    class Channel;
    std::unique_ptr<Channel> channel;
};

}  // namespace engine
