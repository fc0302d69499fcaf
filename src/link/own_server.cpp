#include "link/own_server.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <netdb.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/lock_holder.h"
#include "engine/platform/own_addresses.h"
#include "link/server_address.h"

namespace {

namespace fs = std::filesystem;

/// Longer than any address that a server says, with its line's end.
constexpr std::size_t kLongestAnnouncement = 128;

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return lowered;
}

/// "host:port" split at its last colon, outside of brackets.
std::optional<std::pair<std::string_view, std::uint16_t>> HostAndPort(std::string_view address) {
    const std::size_t colon = address.rfind(':');
    if (colon == std::string_view::npos || address.find(']', colon) != std::string_view::npos)
        return std::nullopt;
    const auto port = ParsePort(address.substr(colon + 1));
    if (!port) return std::nullopt;
    return std::pair{address.substr(0, colon), *port};
}

/// The addresses of this machine that `host` stands for: itself if it is one, loopback for "localhost",
/// and what the machine's own host name is known as here. Any other name is another machine's, and is not
/// looked up.
std::vector<engine::IpAddress> OwnAddressesNamed(std::string_view host) {
    if (const auto address = engine::IpAddress::Parse(host)) {
        if (engine::IsOwnAddress(*address)) return {*address};
        return {};
    }
    const std::string name = Lowered(host);
    if (name == "localhost")
        return {*engine::IpAddress::Parse("127.0.0.1"), *engine::IpAddress::Parse("::1")};
    std::array<char, 256> own{};
    if (gethostname(own.data(), own.size() - 1) != 0 || name.empty() || name != Lowered(own.data()))
        return {};
    std::vector<engine::IpAddress> addresses;
    addrinfo* found = nullptr;
    const addrinfo wanted{.ai_flags = AI_ADDRCONFIG, .ai_socktype = SOCK_STREAM};
    if (getaddrinfo(own.data(), nullptr, &wanted, &found) != 0) return {};
    for (const addrinfo* each = found; each; each = each->ai_next) {
        std::array<char, NI_MAXHOST> text{};
        if (getnameinfo(each->ai_addr, each->ai_addrlen, text.data(), text.size(), nullptr, 0,
                        NI_NUMERICHOST) != 0)
            continue;
        const auto address = engine::IpAddress::Parse(text.data());
        if (address && engine::IsOwnAddress(*address)) addresses.push_back(*address);
    }
    freeaddrinfo(found);
    return addresses;
}

}  // namespace

std::string OwnServer::Folder() {
    const char* chosen = std::getenv("XDG_DATA_HOME");
    if (chosen && fs::path(chosen).is_absolute()) return fs::path(chosen) / "tilebang";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/tilebang";
}

/// The process that holds the folder's file, and what the file says; none if nothing holds it.
static std::optional<std::pair<int, std::string>> HeldFile(const std::string& folder) {
    // Without following a link, or waiting on a pipe: the file is the user's, as any file put there is.
    const std::string file = (fs::path(folder) / "server.lock").string();
    const int held = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (held < 0) return std::nullopt;
    struct stat status {};
    const auto identity = engine::FileIdentity::Of(held);
    std::optional<int> holder;
    // Held first: a server that takes the file empties it, so what is read after that is its own. Only a
    // process of this user's is the server of its folder: another user who may write there could hold the
    // file and say what it likes in it.
    if (fstat(held, &status) == 0 && S_ISREG(status.st_mode) && identity)
        holder = engine::FlockHolder(*identity);
    if (holder && engine::UserOfProcess(*holder) != geteuid()) holder.reset();
    std::array<char, kLongestAnnouncement> said{};
    const ssize_t size = holder ? pread(held, said.data(), said.size(), 0) : -1;
    close(held);
    if (size < 0) return std::nullopt;
    return std::pair{*holder, std::string(said.data(), size)};
}

std::optional<OwnServer> OwnServer::Find(const std::string& folder) {
    const auto held = HeldFile(folder);
    if (!held) return std::nullopt;
    return Judge(held->first, held->second, engine::ListeningSocketsOf(held->first));
}

bool OwnServer::Starting(const std::string& folder) {
    const auto held = HeldFile(folder);
    return held && held->second.find('\n') == std::string::npos;
}

std::optional<OwnServer> OwnServer::Judge(
    int holder, std::string_view announced,
    const std::optional<std::vector<engine::ListeningSocket>>& sockets) {
    // One whole line: a server that is writing it has yet to say.
    if (announced.size() < 2 || announced.back() != '\n') return std::nullopt;
    const auto hostAndPort = HostAndPort(announced.substr(0, announced.size() - 1));
    if (!hostAndPort) return std::nullopt;
    const auto address = engine::IpAddress::Parse(hostAndPort->first);
    if (!address) return std::nullopt;
    const engine::ListeningSocket said{*address, hostAndPort->second};
    // Where its sockets cannot be seen, its word is all there is.
    if (!sockets) return OwnServer(holder, said, {said});
    if (std::find(sockets->begin(), sockets->end(), said) == sockets->end()) return std::nullopt;
    std::vector<engine::ListeningSocket> onPort;
    std::copy_if(sockets->begin(), sockets->end(), std::back_inserter(onPort),
                 [&](const engine::ListeningSocket& socket) { return socket.port == said.port; });
    return OwnServer(holder, said, std::move(onPort));
}

bool OwnServer::Takes(const engine::IpAddress& address) const {
    return std::any_of(sockets.begin(), sockets.end(), [&](const engine::ListeningSocket& socket) {
        if (socket.address == address) return true;
        if (!socket.address.IsAny()) return false;
        // A socket on every IPv6 address takes IPv4 too, unless the system keeps it to IPv6.
        if (socket.address.v6 && !address.v6) return !engine::IPv6SocketsListenOnIPv6Only();
        return socket.address.v6 == address.v6;
    });
}

std::optional<std::string> OwnServer::Reached(std::string_view named) const {
    const auto hostAndPort = HostAndPort(named);
    if (!hostAndPort || hostAndPort->second != said.port) return std::nullopt;
    for (const engine::IpAddress& address : OwnAddressesNamed(hostAndPort->first)) {
        if (Takes(address)) return address.WithPort(said.port);
    }
    return std::nullopt;
}

std::string OwnServer::Address() const {
    if (!said.address.IsAny()) return said.address.WithPort(said.port);
    return engine::IpAddress::Parse(said.address.v6 ? "::1" : "127.0.0.1")->WithPort(said.port);
}
