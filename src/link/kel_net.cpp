/*
 * Turns the server's byte stream into packages through a chain of completions. Connect() leads to
 * OnConnected(), which starts the first header read; each header gives the length of the body read
 * after it, and a body leads to the next header read. A read error or a bad length ends the chain
 * with a Disconnect. The socket's completion and the time-out both report the attempt through
 * Conclude().
 */
#include "link/kel_net.h"

#include <cstdio>

#include "engine/core/log.h"
#include "link/little_endian.h"

namespace {

/// Removes the first of the pieces that '&' separates, and returns it.
std::string_view TakePiece(std::string_view& address) {
    const std::string_view piece = address.substr(0, address.find('&'));
    // The last piece has no '&' after it: for "host", size() + 1 is 5 but only 4 characters are
    // left, and min() keeps the removal within them.
    address.remove_prefix(std::min(piece.size() + 1, address.size()));
    return piece;
}

bool IsLocalCommand(protoPB::EClientMsg command) {
    return command == protoPB::Connect || command == protoPB::Disconnect;
}

}  // namespace

void KelNet::Connect(const std::string& ipAddress, std::uint16_t port) {
    engine::LogInfo("ip address=====:{}", ipAddress);
    std::string_view pieces = ipAddress;
    const std::string host(TakePiece(pieces));
    const auto version = TakePiece(pieces) == "ipv6" ? engine::IpVersion::V6 : engine::IpVersion::V4;

    // Set before the socket starts, because OnConnected() ignores a completion that finds no open
    // attempt.
    attempt = Attempt::Open;
    client.Connect(host, port, version, [this](std::error_code error) { OnConnected(error); });
    engine::LogInfo("{} : {}", ipAddress, port);
}

void KelNet::OnConnectTimeOut() {
    if (!Conclude(Attempt::Failed)) return;
    engine::LogError("ConnectTimeOut");
    DisConnect();
}

bool KelNet::Conclude(Attempt result) {
    Attempt open = Attempt::Open;
    // When the completion and the time-out race, the exchange succeeds for one of them only, so a
    // single Connect is posted.
    if (!attempt.compare_exchange_strong(open, result)) return false;
    Post(Package(protoPB::Connect, static_cast<std::uint8_t>(result == Attempt::Succeeded)));
    return true;
}

// Each line is written before its package is posted, so the log reads in the order that the game acts.
void KelNet::OnConnected(std::error_code error) {
    if (attempt != Attempt::Open) return;
    if (error) {
        engine::LogError("{}", error.message());
        Conclude(Attempt::Failed);
        return;
    }
    engine::LogInfo("Socket connected to {}", client.RemoteEndPoint());
    if (Conclude(Attempt::Succeeded)) Read(intTypeSize);
}

void KelNet::Send(std::string frame) {
    client.Send(std::move(frame), [](std::error_code error) {
        if (error) engine::Log(engine::LogLevel::Error, error.message());
    });
}

void KelNet::Read(std::size_t count) {
    const std::span<char> wanted = std::span(state.buffer).first(count);
    state.workSocket.Read(std::as_writable_bytes(wanted), [this, wanted](std::error_code error) {
        const std::string_view bytes(wanted.data(), wanted.size());
        if (error) {
            if (!engine::IsEndOfStream(error)) std::puts(error.message().c_str());
            // No further read is started on this path, so the Disconnect is the last package of
            // the chain.
            Post(Package(protoPB::Disconnect));
        } else if (std::exchange(nextIsData, !nextIsData)) {
            OnHeader(bytes);
        } else {
            OnBody(bytes);
        }
    });
}

void KelNet::OnHeader(std::string_view header) {
    const auto length = FromLittleEndian<std::int32_t>(header);
    // The length counts the command and the payload but not itself, so 10 means 2 + 8 bytes. The
    // upper limit also keeps the body within the buffer.
    if (length < int16TypeSize || length > RecvMaxBufSize) {
        // There is no telling where the next frame starts.
        Post(Package(protoPB::Disconnect));
        return;
    }
    Read(length);
}

void KelNet::OnBody(std::string_view body) {
    Package package = Package::FromFrameBody(body);
    // While the game's queue is full, the server's bytes wait in the socket, and then in the server.
    const auto readOn = [this] { Read(intTypeSize); };
    // A local command number sent by the server is dropped and reading goes on. When Push()
    // returns false the queue holds readOn, and calling it here as well would put two reads on one
    // buffer.
    if (IsLocalCommand(package.GetCmd()) || clientIns.Push(std::move(package), readOn)) readOn();
}

void KelNet::Post(Package package) {
    clientIns.Push(std::move(package));
}
