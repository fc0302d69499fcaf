#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/net/limits.h"

namespace server {

/// What clients are told before they connect.
struct GateNotices {
    /// The host to send clients to. If empty, the address on which each reached this machine.
    std::string advertise;
    std::string maintain;       ///< If set, clients show this text instead of connecting.
    std::string newVersionUrl;  ///< If set, clients are sent to this download page instead.
};

class GateService;

/// The address service and the version gate, served over HTTP on a thread of their own.
/// A peer holds nothing but its socket, for one request of bounded size and time. The time is the owner's,
/// as AdvanceTo tells it.
class Gate {
public:
    /// Throws if the address cannot be listened on.
    Gate(const std::string& address, int httpPort, int gamePort, const GateNotices& notices,
         const Limits& limits);
    /// Drops every peer at once.
    ~Gate();

    int Port() const { return port; }
    /// The address listened on, as numbers, whatever name it was given by.
    const std::string& Host() const { return host; }

    /// Closes each peer whose request and answer began a request deadline or more before `now`. A peer
    /// begins at the time last told, and nothing is overdue before the first call.
    void AdvanceTo(Time now);
    /// How often AdvanceTo has woken the service's thread: only while a peer is there to be timed, so that an
    /// idle server sleeps between its steps.
    std::uint64_t Wakes() const { return wakes; }

private:
    std::unique_ptr<GateService> service;
    int port;
    std::string host;
    Time told{};
    std::uint64_t wakes = 0;
};

}  // namespace server
