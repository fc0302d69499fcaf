#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "server/rules/tuning.h"

namespace server {

/// What one peer may take of the server, so that none can crowd out the others. An address counts
/// for a household: IPv4 addresses one by one, IPv6 ones by their /64, which one router hands out.
struct Limits {
    // The address service and the version gate.
    Time requestDeadline = 5s;    ///< For a whole HTTP request and its answer.
    int httpPeersPerAddress = 8;  ///< At once.
    int httpPeers = 256;          ///< At once, from all addresses together.

    // The game port.
    /// For the version check, which every client sends as it connects. Logging in may wait longer,
    /// for a newcomer who is typing a name.
    Time handshakeDeadline = 10s;
    int strangersPerAddress = 8;     ///< Connections not logged in, at once.
    int strangers = 1024;            ///< The same from all addresses together.
    int registrationsPerMinute = 5;  ///< Accounts opened.
    int undecodableFrames = 3;       ///< A link that sends this many is closed.
    int logLinesPerSecond = 3;       ///< About what the peers of one address do.
};

/// The key under which the limits count an address given as its 4 or 16 bytes.
std::string HouseholdOf(std::span<const unsigned char> bytes);

/// How the log names a peer: "1.2.3.4:5" or "[fd77::1]:5".
std::string PeerName(const std::string& address, bool ipv6, unsigned port);

}  // namespace server
