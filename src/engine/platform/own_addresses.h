#pragma once

#include <vector>

#include "engine/net/ip_address.h"

namespace engine {

/// The addresses of this machine's network devices that a program here can connect to, loopback among
/// them. IPv6 link-local addresses are left out, as one needs a device named with it.
std::vector<IpAddress> OwnAddresses();

/// Whether this machine is one of its own: loopback, or an address of one of its devices.
bool IsOwnAddress(const IpAddress& address);

/// Whether a socket that listens on every IPv6 address leaves the IPv4 ones to others, as the system
/// makes it unless the program says otherwise. Where the system does not tell, it does.
bool IPv6SocketsListenOnIPv6Only();

}  // namespace engine
