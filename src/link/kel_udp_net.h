#pragma once

#include <memory>
#include <string>

#include "engine/net/kcp.h"
#include "engine/net/udp_socket.h"

/// The beginning of a reliable-UDP link. The game does not use it, and what it receives goes nowhere.
class KelUdpNet {
public:
    void Connect(std::string host, std::uint16_t port);

    /// Null before Connect().
    engine::Kcp* Protocol() const { return kcp.get(); }

private:
    std::unique_ptr<engine::UdpSocket> udpClient;
    std::unique_ptr<engine::Kcp> kcp;
};
