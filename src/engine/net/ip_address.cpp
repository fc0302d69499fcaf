/*
 * Converts addresses between text and the network-order bytes that socket calls take, and
 * recognises the special ones. Parse fills the array and sets the `v6` flag; the other methods
 * here read that flag to know whether four or sixteen bytes count.
 */
#include "engine/net/ip_address.h"

#include <algorithm>

#include <arpa/inet.h>
#include <fmt/format.h>

namespace engine {

std::optional<IpAddress> IpAddress::Parse(std::string_view text) {
    // A bare "[]" is too short to be stripped, so it reaches inet_pton as it is and is refused.
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    // Longer than any address: inet_pton needs a terminated copy, and takes no scope or prefix.
    if (text.empty() || text.size() > 45) return std::nullopt;
    const std::string terminated(text);
    IpAddress address;
    if (inet_pton(AF_INET, terminated.c_str(), address.bytes.data()) == 1) return address;
    address.v6 = true;
    if (inet_pton(AF_INET6, terminated.c_str(), address.bytes.data()) == 1) return address;
    return std::nullopt;
}

std::string IpAddress::Text() const {
    std::array<char, INET6_ADDRSTRLEN> text{};
    inet_ntop(v6 ? AF_INET6 : AF_INET, bytes.data(), text.data(), text.size());
    return text.data();
}

std::string IpAddress::WithPort(unsigned port) const {
    return v6 ? fmt::format("[{}]:{}", Text(), port) : fmt::format("{}:{}", Text(), port);
}

bool IpAddress::IsLoopback() const {
    if (!v6) return bytes[0] == 127;
    return std::all_of(bytes.begin(), bytes.end() - 1, [](unsigned char byte) { return byte == 0; }) &&
           bytes[15] == 1;
}

bool IpAddress::IsAny() const {
    // An IPv4 address uses the first four bytes only, so the rest must not be asked.
    return std::all_of(bytes.begin(), bytes.begin() + (v6 ? 16 : 4),
                       [](unsigned char byte) { return byte == 0; });
}

}  // namespace engine
