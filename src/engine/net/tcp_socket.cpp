/*
 * Runs one outgoing TCP connection on a thread of its own. Connect, Send and Read hand their work
 * to that thread, so the outbox and the read count need no lock, while the values that other
 * threads may ask for are atomic. Connect looks the name up first and then tries the addresses of
 * the wanted version; sends wait in the outbox and are written one after another. Close stops the
 * thread before it touches the socket.
 */
#include "engine/net/tcp_socket.h"

#include <atomic>
#include <deque>
#include <sstream>
#include <utility>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include "engine/net/socket_thread.h"

namespace engine {

using asio::ip::tcp;

/// Everything but `connected` and Close() belongs to the socket thread.
class TcpSocket::Connection {
public:
    // Declared ahead of `socket`, which is built on its context and has to be destroyed before it.
    SocketThread thread;
    std::atomic<bool> connected = false;
    std::atomic<std::uint64_t> received = 0;
    tcp::endpoint peer;

    void Connect(const std::vector<tcp::endpoint>& candidates, const Completion& done) {
        asio::async_connect(socket, candidates,
                            [this, done](std::error_code error, const tcp::endpoint& found) {
                                // Failing to set no-delay overwrites `error`, and so counts as a
                                // failed connect.
                                if (!error) socket.set_option(tcp::no_delay(true), error);
                                peer = found;
                                connected = !error;
                                done(error);
                            });
    }

    void Send(std::string bytes, Completion done) {
        outbox.push_back({std::move(bytes), std::move(done)});
        // A longer queue means that a write is under way, and its handler will start the next one.
        // Two writes at once could mix their bytes.
        if (outbox.size() == 1) WriteOldest();
    }

    void Read(std::span<std::byte> buffer, const Completion& done) {
        // Counts each piece as it comes, so that a long read that is under way shows the link alive. The
        // condition is not asked again about the piece that fills the buffer; the handler counts that.
        auto countEachPiece = [this, wanted = buffer.size()](const std::error_code& error,
                                                             std::size_t soFar) -> std::size_t {
            Count(soFar);
            return error ? 0 : wanted - soFar;
        };
        asio::async_read(socket, asio::buffer(buffer.data(), buffer.size()), countEachPiece,
                         [this, done](std::error_code error, std::size_t total) {
                             // A read of 100 bytes that comes as 40 and 60 adds 40 in the
                             // condition and the remaining 60 here.
                             Count(total);
                             // The next read counts from zero again. Left at 100, this would make
                             // its first difference negative.
                             countedOfRead = 0;
                             Complete(done, error);
                         });
    }

    void Close() {
        // Comes first, so that no handler on the socket thread can use the socket during the steps
        // below or set `connected` again. Called from a completion, it does not wait, because the
        // running handler is the caller itself.
        thread.Stop();
        connected = false;
        std::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

private:
    struct Outgoing {
        std::string bytes;
        Completion done;
    };

    void WriteOldest() {
        // The buffer only refers to the string, which therefore stays at the front of the outbox
        // until the write is over. Adding to the back of a deque does not move it.
        asio::async_write(socket, asio::buffer(outbox.front().bytes),
                          [this](std::error_code error, std::size_t) {
                              // Taken out before the pop destroys it. The next write starts before
                              // the completion runs, so a slow completion does not hold up the
                              // queue.
                              const Completion done = std::move(outbox.front().done);
                              outbox.pop_front();
                              if (!outbox.empty()) WriteOldest();
                              Complete(done, error);
                          });
    }

    /// `soFar` bytes of the read under way have come.
    void Count(std::size_t soFar) { received += soFar - std::exchange(countedOfRead, soFar); }

    void Complete(const Completion& done, std::error_code error) {
        // Cleared before `done` runs, so that the completion already sees the connection as lost.
        if (error) connected = false;
        done(error);
    }

    tcp::socket socket{thread.Context()};
    std::deque<Outgoing> outbox;
    /// Of the one read under way.
    std::size_t countedOfRead = 0;
};

bool IsEndOfStream(std::error_code error) {
    // This is what Asio reports when the peer has shut down its side; a reset is a different error
    // and gives false.
    return error == asio::error::eof;
}

TcpSocket::TcpSocket() : connection(std::make_unique<Connection>()) {}

TcpSocket::~TcpSocket() {
    Close();
}

void TcpSocket::Connect(std::string host, std::uint16_t port, IpVersion version, Completion done) {
    auto connect = [this, port, version, done = std::move(done)](std::error_code error,
                                                                 const SocketThread::Addresses& addresses) {
        if (error) return done(error);
        std::vector<tcp::endpoint> candidates;
        for (const auto& address : addresses) {
            // If no address has the wanted version, the list stays empty and async_connect reports
            // not_found to `done`.
            if (address.is_v6() == (version == IpVersion::V6)) candidates.emplace_back(address, port);
        }
        connection->Connect(candidates, done);
    };
    // LookUp runs the lambda on the socket thread, so it may call the connection directly, without
    // another Post.
    connection->thread.LookUp(std::move(host), std::move(connect));
}

bool TcpSocket::Connected() const {
    return connection->connected;
}

std::uint64_t TcpSocket::BytesReceived() const {
    return connection->received;
}

std::string TcpSocket::RemoteEndPoint() const {
    return (std::ostringstream() << connection->peer).str();
}

void TcpSocket::Send(std::string bytes, Completion done) {
    // Mutable, so that the captured bytes and completion can be moved on rather than copied.
    connection->thread.Post([this, bytes = std::move(bytes), done = std::move(done)]() mutable {
        connection->Send(std::move(bytes), std::move(done));
    });
}

void TcpSocket::Read(std::span<std::byte> buffer, Completion done) {
    connection->thread.Post([this, buffer, done = std::move(done)] { connection->Read(buffer, done); });
}

void TcpSocket::Close() {
    connection->Close();
}

}  // namespace engine
