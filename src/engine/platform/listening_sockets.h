#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "engine/net/ip_address.h"

namespace engine {

/// A TCP socket that waits for connections.
struct ListeningSocket {
    IpAddress address;
    std::uint16_t port = 0;

    bool operator==(const ListeningSocket&) const = default;
};

/// The sockets of a table such as /proc/net/tcp or /proc/net/tcp6 (`v6`) that listen and are among
/// `inodes`. The table gives each address as this machine holds it in memory, in hexadecimal.
std::vector<ListeningSocket> ListeningSocketsIn(std::string_view table, bool v6,
                                                const std::set<std::uint64_t>& inodes);

/// The TCP sockets on which the process listens; none if the system does not show its descriptors to
/// this one, as it does not for another user's.
std::optional<std::vector<ListeningSocket>> ListeningSocketsOf(int process);

}  // namespace engine
