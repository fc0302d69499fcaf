#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <system_error>

namespace engine {

enum class IpVersion { V4, V6 };

/// Whether a read failed because the peer closed the connection in good order.
bool IsEndOfStream(std::error_code error);

/// One outgoing connection with no-delay on. No call waits for the network. Completions run one at a time on
/// the socket's own thread and may call anything here but the destructor.
class TcpSocket {
public:
    /// `error` is false on success.
    using Completion = std::function<void(std::error_code error)>;

    TcpSocket();
    /// Closes. Declare the socket after whatever its completions use, so that it goes first.
    ~TcpSocket();

    /// Once per socket. `host` is a name or a numeric address. There is no time-out but the system's.
    void Connect(std::string host, std::uint16_t port, IpVersion version, Completion done);
    /// From a successful connect until a read or a send fails or the socket is closed.
    bool Connected() const;
    /// All that has come in so far, counted as it arrives, whether or not a read has completed. Any thread.
    std::uint64_t BytesReceived() const;
    /// "address:port". For completions only.
    std::string RemoteEndPoint() const;

    /// Each send leaves whole, in the order of the calls.
    void Send(std::string bytes, Completion done);
    /// Completes when all of `buffer` is filled. One read at a time.
    void Read(std::span<std::byte> buffer, Completion done);

    /// For good. Once this returns, no completion runs and no buffer is touched; unsent bytes are dropped.
    /// It waits for a completion that is running, so don't hold a lock that one takes.
    void Close();

private:
    class Connection;
    std::unique_ptr<Connection> connection;
};

}  // namespace engine
