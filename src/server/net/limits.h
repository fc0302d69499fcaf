#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "server/rules/tuning.h"

namespace server {

/// What one peer may take of the server, so that none can crowd out the others. An address counts
/// for a household: IPv4 addresses one by one, IPv6 ones by their /64, which one router hands out. A home
/// may be given a whole IPv6 /56, so a network, an IPv4 address or an IPv6 /56, holds a few households.
struct Limits {
    // The address service and the version gate.
    Time requestDeadline = 2s;    ///< For a whole HTTP request and its answer.
    int httpPeersPerAddress = 8;  ///< At once.
    int httpPeers = 256;          ///< At once, from all addresses together. See FitToDescriptors.

    // The game port.
    /// For the version check, which every client sends as it connects. Logging in may wait longer,
    /// for a newcomer who is typing a name.
    Time handshakeDeadline = 10s;
    Time loginDeadline = 5min;       ///< From the connection, or the last logout, to a login.
    int strangersPerAddress = 8;     ///< Connections not logged in, at once.
    int strangers = 1024;            ///< The same from all addresses together. See FitToDescriptors.
    int playersPerAddress = 16;      ///< Links logged in, at once: a household's devices.
    int players = 1024;              ///< The same from all addresses together. See FitToDescriptors.
    int householdsPerNetwork = 4;    ///< How many households' worth of strangers and players one network has.
    int registrationsPerMinute = 5;  ///< Accounts opened.
    int undecodableFrames = 3;       ///< A link that sends this many is closed.
    int logLinesPerSecond = 3;       ///< About what the peers of one address do.

    /// Shares out the descriptors that the process may hold, of which each peer takes one, and keeps back
    /// some for files. Players and HTTP peers are held in number too, for the memory of their backlogs and
    /// the one thread of the address service.
    void FitToDescriptors(std::size_t descriptors);

    /// The address, as text, under which to count a peer that comes from the given one; if unset, that
    /// address itself. Loopback has a single IPv6 address, so tests stand in others for loopback ones.
    std::function<std::string(const std::string&)> countAs;
};

/// The key under which the limits count an address given as its 4 or 16 bytes.
std::string HouseholdOf(std::span<const unsigned char> bytes);
/// The key of the network that holds the address: an IPv4 address itself, or an IPv6 /56.
std::string NetworkOf(std::span<const unsigned char> bytes);

/// How the log names a peer: "1.2.3.4:5" or "[fd77::1]:5".
std::string PeerName(const std::string& address, bool ipv6, unsigned port);

}  // namespace server
