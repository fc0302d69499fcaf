#pragma once

#include <array>
#include <atomic>
#include <string>
#include <string_view>

#include "engine/net/tcp_socket.h"
#include "link/package.h"
#include "link/package_queue.h"

/// The TCP link to the game server. It cuts the server's stream into packages and posts them from the
/// socket's thread, along with the two local ones: Connect (one byte, 1 for success) and Disconnect.
class KelNet {
public:
    /// Seconds.
    static constexpr float ConnectTimeOut = 5;
    static constexpr int Port = 9001;
    /// The longest command and payload that a server frame may carry, in bytes.
    static constexpr int RecvMaxBufSize = 2048;
    // The widths of plain values on the wire, in bytes.
    static constexpr int byteTypeSize = 1;
    static constexpr int int16TypeSize = 2;
    static constexpr int intTypeSize = 4;
    static constexpr int floatTypeSize = 4;

    /// Packages go to `received`, which must outlive the link.
    explicit KelNet(PackageQueue& received) : clientIns(received) {}
    // Closed first, so that no completion leaves a call back behind.
    ~KelNet() {
        client.Close();
        clientIns.Unwait();
    }
    KelNet(const KelNet&) = delete;
    KelNet& operator=(const KelNet&) = delete;

    /// `ipAddress` is a host, or "host&ipv6". Once per link; it does not wait, and posts one Connect.
    void Connect(const std::string& ipAddress, std::uint16_t port);
    /// Gives up an attempt that is still open, and reports it as failed.
    void OnConnectTimeOut();
    void DisConnect() { client.Close(); }

    bool IsConnected() const { return client.Connected(); }
    /// All that the server has sent so far, complete frames or not. Any thread.
    std::uint64_t BytesReceived() const { return client.BytesReceived(); }
    /// Whether the attempt to connect has failed.
    bool IsConnectTimeOut() const { return attempt == Attempt::Failed; }

    /// Frames leave whole and in order. A failure is only logged.
    void Send(std::string frame);

private:
    enum class Attempt { None, Open, Succeeded, Failed };

    /// What the receive loop works with. Only the socket's thread touches its bytes, though the game's thread
    /// starts the next read once its full queue makes room.
    struct StateObject {
        engine::TcpSocket& workSocket;
        /// Holds each header and each body in turn.
        std::array<char, RecvMaxBufSize> buffer{};
    };

    /// Posts the result of the open attempt. False when there is none, or its result is already out.
    bool Conclude(Attempt result);
    void OnConnected(std::error_code error);

    void Read(std::size_t count);
    void OnHeader(std::string_view header);
    void OnBody(std::string_view body);
    void Post(Package package);

    /// The connection object's receive queue.
    PackageQueue& clientIns;
    std::atomic<Attempt> attempt = Attempt::None;
    StateObject state{client};
    /// Despite its name, true while the read under way is of a header.
    bool nextIsData = true;
    /// Last, so that it closes before anything that its completions use is gone.
    engine::TcpSocket client;
};
