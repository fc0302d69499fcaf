/*
 * Sets up a KCP session whose outgoing bytes leave through a UDP socket.
 */
#include "link/kel_udp_net.h"

#include <limits>
#include <random>

namespace {

// Favours low delay over bandwidth: a 10 ms update interval, a resend once two later packets are
// acknowledged, and no congestion window.
constexpr engine::KcpOptions kFastMode{.noDelay = true,
                                       .interval = std::chrono::milliseconds(10),
                                       .fastResend = 2,
                                       .congestionControl = false,
                                       .sendWindow = 128,
                                       .receiveWindow = 128};

std::uint32_t DrawConversation() {
    std::mt19937 random(std::chrono::steady_clock::now().time_since_epoch().count());
    // The range is 1 to 2147483646, so the number is not 0 and stays positive as a signed 32-bit
    // value.
    return std::uniform_int_distribution<std::uint32_t>(1,
                                                        std::numeric_limits<std::int32_t>::max() - 1)(random);
}

}  // namespace

void KelUdpNet::Connect(std::string host, std::uint16_t port) {
    udpClient = std::make_unique<engine::UdpSocket>(std::move(host), port, [](std::string_view) {});
    // Made after the socket, whose bare pointer the callback keeps.
    kcp = std::make_unique<engine::Kcp>(
        DrawConversation(), kFastMode,
        [socket = udpClient.get()](std::string_view bytes) { socket->Send(bytes); });
}
