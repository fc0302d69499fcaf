#include "server/net/limits.h"

#include <algorithm>

#include <fmt/format.h>

namespace server {

namespace {

/// For the database, the listening sockets, the log and whatever the libraries open.
constexpr std::size_t kDescriptorsKeptBack = 64;
/// Each may hold a backlog of some hundreds of KiB once it stops reading.
constexpr int kMostPlayers = 4096;
/// Far more than honest clients ask at once, which one thread serves with ease.
constexpr int kMostHttpPeers = 4096;
constexpr int kMostStrangers = 16384;

/// An IPv4 address mapped into IPv6 is that IPv4 address.
std::span<const unsigned char> Unmapped(std::span<const unsigned char> bytes) {
    constexpr std::array<unsigned char, 12> kMappedIpv4{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    if (bytes.size() == 16 && std::equal(kMappedIpv4.begin(), kMappedIpv4.end(), bytes.begin()))
        return bytes.subspan(12);
    return bytes;
}

/// An IPv4 address whole, or the first `bits` of an IPv6 one.
std::string Prefix(std::span<const unsigned char> bytes, std::size_t bits) {
    bytes = Unmapped(bytes);
    if (bytes.size() == 4) return fmt::format("{}.{}.{}.{}", bytes[0], bytes[1], bytes[2], bytes[3]);
    std::string key;
    for (std::size_t i = 0; i < bits / 8 && i < bytes.size(); i += 2) {
        const int group = i + 1 < bits / 8 ? bytes[i] << 8 | bytes[i + 1] : bytes[i] << 8;
        key += fmt::format("{:x}:", group);
    }
    return fmt::format("{}:/{}", key, bits);
}

int Share(std::size_t available, std::size_t parts, int most) {
    return static_cast<int>(std::clamp<std::size_t>(available / parts, 1, most));
}

}  // namespace

void Limits::FitToDescriptors(std::size_t descriptors) {
    const std::size_t available =
        descriptors > 2 * kDescriptorsKeptBack ? descriptors - kDescriptorsKeptBack : descriptors / 2;
    players = Share(available, 3, kMostPlayers);
    httpPeers = Share(available, 6, kMostHttpPeers);
    strangers = Share(available - std::min<std::size_t>(available, players + httpPeers), 1, kMostStrangers);
}

std::string HouseholdOf(std::span<const unsigned char> bytes) {
    return Prefix(bytes, 64);
}

std::string NetworkOf(std::span<const unsigned char> bytes) {
    return Prefix(bytes, 56);
}

std::string PeerName(const std::string& address, bool ipv6, unsigned port) {
    return ipv6 ? fmt::format("[{}]:{}", address, port) : fmt::format("{}:{}", address, port);
}

}  // namespace server
