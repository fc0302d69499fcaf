#include "server/net/limits.h"

#include <algorithm>

#include <fmt/format.h>

namespace server {

std::string HouseholdOf(std::span<const unsigned char> bytes) {
    constexpr std::array<unsigned char, 12> kMappedIpv4{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    if (bytes.size() == 16 && std::equal(kMappedIpv4.begin(), kMappedIpv4.end(), bytes.begin()))
        bytes = bytes.subspan(12);
    if (bytes.size() == 4) return fmt::format("{}.{}.{}.{}", bytes[0], bytes[1], bytes[2], bytes[3]);
    std::string key;
    for (std::size_t i = 0; i < 8 && i < bytes.size(); i += 2)
        key += fmt::format("{:x}:", bytes[i] << 8 | bytes[i + 1]);
    return key + ":/64";
}

std::string PeerName(const std::string& address, bool ipv6, unsigned port) {
    return ipv6 ? fmt::format("[{}]:{}", address, port) : fmt::format("{}:{}", address, port);
}

}  // namespace server
