#pragma once

#include <string>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

/// A loopback port that is bound and never listened on, so that every connection to it is refused, and that
/// nothing else can take while this lives.
class RefusingPort {
public:
    RefusingPort() {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        bind(socket, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~RefusingPort() { close(socket); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    /// "127.0.0.1:port".
    std::string Address() const { return "127.0.0.1:" + std::to_string(port); }

private:
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
};
