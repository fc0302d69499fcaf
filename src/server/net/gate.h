#pragma once

#include <future>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace server {

/// What clients are told before they connect.
struct GateNotices {
    /// The host to send clients to. If empty, the address on which each reached this machine.
    std::string advertise;
    std::string maintain;       ///< If set, clients show this text instead of connecting.
    std::string newVersionUrl;  ///< If set, clients are sent to this download page instead.
};

/// The address service and the version gate, served over HTTP on threads of their own.
class Gate {
public:
    /// Throws if the address cannot be listened on.
    Gate(const std::string& address, int httpPort, int gamePort, const GateNotices& notices);
    ~Gate();

    int Port() const { return port; }

private:
    std::unique_ptr<httplib::Server> http;
    int port;
    std::future<void> serving;
};

}  // namespace server
