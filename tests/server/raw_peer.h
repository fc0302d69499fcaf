#pragma once

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

/// For the server's Limits::countAs: the peer at loopback address 127.0.N.H counts as a household of IPv6
/// network N, which loopback does not have, and any other address as itself.
inline std::string AsIpv6Household(const std::string& address) {
    unsigned network = 0;
    unsigned household = 0;
    if (std::sscanf(address.c_str(), "127.0.%u.%u", &network, &household) != 2) return address;
    char text[40];
    std::snprintf(text, sizeof text, "fd77:0:0:%02x%02x::1", network & 0xFF, household & 0xFF);
    return text;
}

/// A bare TCP peer, from a loopback address of the test's choosing, that may misbehave freely.
class RawPeer {
public:
    /// `from` and `to` are both IPv4 or both IPv6.
    RawPeer(int port, const std::string& from = "127.0.0.1", const std::string& to = "127.0.0.1") {
        sockaddr_storage source{};
        sockaddr_storage target{};
        const socklen_t size = Fill(source, from, 0);
        Fill(target, to, port);
        socket = ::socket(source.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const timeval patience{.tv_sec = 60, .tv_usec = 0};
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        if (bind(socket, reinterpret_cast<sockaddr*>(&source), size) != 0 ||
            connect(socket, reinterpret_cast<sockaddr*>(&target), size) != 0) {
            const int error = errno;
            close(socket);
            throw std::system_error(error, std::generic_category(), "connecting from " + from);
        }
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;
    ~RawPeer() { close(socket); }

    /// False once the server has closed or reset the link.
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const auto sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent < 0 && (errno == EPIPE || errno == ECONNRESET)) return false;
            if (sent < 0) throw std::system_error(errno, std::generic_category(), "sending");
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    /// Whether the server has closed the link, waiting for that no longer than `wait`. Reads what came.
    bool IsClosed(std::chrono::milliseconds wait = {}) {
        pollfd ready{.fd = socket, .events = POLLIN, .revents = 0};
        while (poll(&ready, 1, static_cast<int>(wait.count())) > 0) {
            char bytes[4096];
            const auto size = recv(socket, bytes, sizeof bytes, 0);
            if (size <= 0) return true;
            received.append(bytes, static_cast<std::size_t>(size));
        }
        return false;
    }

    /// What has come so far.
    const std::string& Received() const { return received; }

    /// All that the server sends until it closes the link.
    std::string ReadToEnd() {
        if (!IsClosed(std::chrono::seconds(60))) throw std::runtime_error("the server kept the link open");
        return received;
    }

private:
    static socklen_t Fill(sockaddr_storage& address, const std::string& host, int port) {
        if (host.find(':') == std::string::npos) {
            auto& v4 = reinterpret_cast<sockaddr_in&>(address);
            v4 = {.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port)), .sin_addr = {}};
            inet_pton(AF_INET, host.c_str(), &v4.sin_addr);
            return sizeof v4;
        }
        auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
        v6 = {};
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr);
        return sizeof v6;
    }

    int socket = -1;
    std::string received;
};
