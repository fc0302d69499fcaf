#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "proto/protoPB.pb.h"

namespace server {

using Message = google::protobuf::MessageLite;

/// The client drops a link that brings it a longer body.
constexpr std::size_t kMaxServerBody = 2046;
/// Far above the longest honest request, a registration with its device names.
constexpr std::size_t kMaxClientBody = 8192;

/// One command with its encoded message.
struct Frame {
    protoPB::EClientMsg command = protoPB::NoneCmd;
    std::string body;
};

Frame MessageFrame(protoPB::EClientMsg command, const Message& message);
Frame OperationFrame(protoPB::EOpType type, int actor, const Message& message);
Frame OperationFrame(protoPB::EOpType type, int actor, std::string encodedMessage);
Frame EventFrame(protoPB::EGameEvent type, const Message& message);

/// A client's length field counts the whole frame; the server's leaves itself out.
enum class Sender { Client, Server };

/// A length that its direction does not allow. The stream cannot be read past it.
class FrameError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// The frame as it goes on the wire. Throws FrameError if the body is too long.
std::string EncodeFrame(const Frame& frame, Sender sender);

/// Cuts a byte stream into frames.
class FrameReader {
public:
    explicit FrameReader(Sender sender) : sender(sender) {}

    void Append(std::string_view bytes);
    /// The next frame, once all of it has come. Throws FrameError.
    std::optional<Frame> Next();

private:
    Sender sender;
    std::string buffer;
    std::size_t consumed = 0;
};

}  // namespace server
