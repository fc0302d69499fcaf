/*
 * Keeps a listener and a pair of sockets that open and close together, so that `client` alone
 * tells whether both links stand. Accept fills the pair, Read drains one side into its
 * FrameReader, and Close empties both. A failed send is not reported: a later Read finds the link
 * closed.
 */
#include "end_to_end/relay.h"

#include <array>
#include <cerrno>
#include <system_error>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in Address(const std::string& host, int port) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    // Takes dotted IPv4 only; a name such as "localhost" throws.
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1)
        throw std::invalid_argument("bad host " + host);
    return address;
}

[[noreturn]] void Fail(int socket, const std::string& what) {
    // Kept before close, which may overwrite errno.
    const int error = errno;
    if (socket >= 0) close(socket);
    throw std::system_error(error, std::generic_category(), what);
}

void SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL keeps a closed peer
        // from ending the process by SIGPIPE.
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // A peer that has gone shows as a closed link at the next read.
        if (sent < 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// Sends small frames at once instead of holding them back to be joined with later ones.
void NoDelay(int socket) {
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

}  // namespace

Relay::Relay(int gamePort) : gamePort(gamePort) {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // Port 0 asks for any free port, and getsockname then tells which one it is.
    sockaddr_in address = Address("127.0.0.1", 0);
    socklen_t size = sizeof address;
    if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // No destructor runs when a constructor throws, so Fail has to close the listener.
        Fail(listener, "listening on loopback");
    }
    port = ntohs(address.sin_port);
}

Relay::~Relay() {
    Close();
    close(listener);
}

void Relay::Accept() {
    if (Connected()) return;
    // The listener does not block, so with nobody waiting this fails at once.
    const int accepted = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (accepted < 0) return;

    server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Address("127.0.0.1", gamePort);
    if (connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(accepted);
        // Resets `server` before the throw, so that the closed descriptor is not closed again
        // later.
        Fail(std::exchange(server, -1), "connecting to the game port");
    }
    // Set only once the server link is up, as Connected looks at nothing else.
    client = accepted;
    NoDelay(client);
    NoDelay(server);
    // New readers, so that half a frame from an earlier link cannot run into this one.
    fromClient = server::FrameReader(server::Sender::Client);
    fromServer = server::FrameReader(server::Sender::Server);
}

std::vector<server::Frame> Relay::FromClient() {
    return Read(client, fromClient);
}

std::vector<server::Frame> Relay::FromServer() {
    return Read(server, fromServer);
}

void Relay::ToClient(const server::Frame& frame) const {
    if (Connected()) SendAll(client, EncodeFrame(frame, server::Sender::Server));
}

void Relay::ToServer(const server::Frame& frame) const {
    if (Connected()) SendAll(server, EncodeFrame(frame, server::Sender::Client));
}

std::vector<server::Frame> Relay::Read(int from, server::FrameReader& reader) {
    if (!Connected()) return {};
    std::array<char, 16384> buffer{};
    for (;;) {
        const ssize_t count = recv(from, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (count > 0) {
            reader.Append({buffer.data(), static_cast<std::size_t>(count)});
            continue;
        }
        // A count of 0 means that the peer has closed. An empty socket or an interrupted call only
        // ends this look, and the rest is read next time.
        if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) Close();
        break;
    }
    // Whole frames that came before a close are still handed over.
    std::vector<server::Frame> frames;
    while (auto frame = reader.Next()) frames.push_back(std::move(*frame));
    return frames;
}

void Relay::Close() {
    for (int* end : {&client, &server}) {
        if (*end >= 0) close(std::exchange(*end, -1));
    }
}
