#include "link/kel_net.h"

#include <cstdio>

#include "engine/core/log.h"
#include "link/little_endian.h"

namespace {

using FrameLength = std::int32_t;
constexpr FrameLength kShortestBody = sizeof(std::int16_t);

/// Removes the first of the pieces that '&' separates, and returns it.
std::string_view TakePiece(std::string_view& address) {
    const std::string_view piece = address.substr(0, address.find('&'));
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
    if (!attempt.compare_exchange_strong(open, result)) return false;
    received.Push(Package(protoPB::Connect, static_cast<std::uint8_t>(result == Attempt::Succeeded)));
    return true;
}

void KelNet::OnConnected(std::error_code error) {
    if (error) {
        engine::LogError("time out");
        Conclude(Attempt::Failed);
    } else if (Conclude(Attempt::Succeeded)) {
        engine::LogInfo("Socket connected to {}", client.RemoteEndPoint());
        ReadHeader();
    }
}

void KelNet::Send(std::string frame) {
    client.Send(std::move(frame), [](std::error_code error) {
        if (error) engine::Log(engine::LogLevel::Error, error.message());
    });
}

void KelNet::Read(std::size_t count, ReadStep next) {
    const std::span<char> wanted = std::span(buffer).first(count);
    client.Read(std::as_writable_bytes(wanted), [this, wanted, next](std::error_code error) {
        if (!error) return (this->*next)({wanted.data(), wanted.size()});
        if (!engine::IsEndOfStream(error)) std::puts(error.message().c_str());
        received.Push(Package(protoPB::Disconnect));
    });
}

void KelNet::ReadHeader() {
    Read(sizeof(FrameLength), &KelNet::OnHeader);
}

void KelNet::OnHeader(std::string_view header) {
    const auto length = FromLittleEndian<FrameLength>(header);
    if (length < kShortestBody || length > RecvMaxBufSize) {
        // There is no telling where the next frame starts.
        received.Push(Package(protoPB::Disconnect));
        return;
    }
    Read(length, &KelNet::OnBody);
}

void KelNet::OnBody(std::string_view body) {
    Package package = Package::FromFrameBody(body);
    if (!IsLocalCommand(package.GetCmd())) received.Push(std::move(package));
    ReadHeader();
}
