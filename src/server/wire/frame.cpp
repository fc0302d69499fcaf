/*
 * Turns messages into wire frames and back: a four-byte length, a two-byte command, then the body,
 * with both numbers in little-endian order. Operations and events are first wrapped in an envelope
 * message, whose bytes become the body. For reading, pass chunks of any size to Append, then call
 * Next until it returns nothing. Both directions go through CheckLength, so a frame that the
 * reader would refuse is never encoded.
 */
#include "server/wire/frame.h"

#include <cstdint>

namespace server {
namespace {

constexpr std::size_t kLengthSize = 4;
constexpr std::size_t kCommandSize = 2;
constexpr std::size_t kHeaderSize = kLengthSize + kCommandSize;

// A body of 10 bytes is announced as 16 by a client and as 12 by the server, though either frame
// takes 16 bytes on the wire.
std::size_t CountedHeader(Sender sender) {
    return sender == Sender::Client ? kHeaderSize : kCommandSize;
}

// The lower bound keeps the unsigned subtraction in Next from wrapping to a huge size. The upper
// bound limits how long the reader waits for one frame: the server may announce 2 to 2048, a
// client 6 to 8198.
void CheckLength(std::size_t length, Sender sender) {
    const std::size_t maxBody = sender == Sender::Client ? kMaxClientBody : kMaxServerBody;
    if (length < CountedHeader(sender) || length > CountedHeader(sender) + maxBody) {
        throw FrameError("bad frame length " + std::to_string(length));
    }
}

// Lowest byte first: 258 in two bytes becomes 2, 1. Bits above `size` bytes are dropped.
void AppendLittleEndian(std::string& bytes, std::size_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
}

std::size_t ReadLittleEndian(std::string_view bytes) {
    std::size_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Without the cast to an unsigned byte, a char of 0x80 or more could be negative and set
        // all the higher bits.
        value |= std::size_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
    }
    return value;
}

}  // namespace

Frame MessageFrame(protoPB::EClientMsg command, const Message& message) {
    return {command, message.SerializeAsString()};
}

Frame OperationFrame(protoPB::EOpType type, int actor, const Message& message) {
    return OperationFrame(type, actor, message.SerializeAsString());
}

Frame OperationFrame(protoPB::EOpType type, int actor, std::string encodedMessage) {
    protoPB::OperatePackage envelope;
    envelope.set_optype(type);
    envelope.set_oprole(actor);
    envelope.set_data(std::move(encodedMessage));
    return MessageFrame(protoPB::ReqOperate, envelope);
}

Frame EventFrame(protoPB::EGameEvent type, const Message& message) {
    protoPB::GameEventPackage envelope;
    envelope.set_eventtype(type);
    envelope.set_data(message.SerializeAsString());
    return MessageFrame(protoPB::GameEvent, envelope);
}

std::string EncodeFrame(const Frame& frame, Sender sender) {
    const std::size_t length = CountedHeader(sender) + frame.body.size();
    CheckLength(length, sender);
    std::string bytes;
    bytes.reserve(kHeaderSize + frame.body.size());
    AppendLittleEndian(bytes, length, kLengthSize);
    AppendLittleEndian(bytes, frame.command, kCommandSize);
    bytes += frame.body;
    return bytes;
}

void FrameReader::Append(std::string_view bytes) {
    // Bytes of frames already returned are removed here, once per chunk, so the rest of the buffer
    // is not shifted for each frame.
    buffer.erase(0, consumed);
    consumed = 0;
    buffer += bytes;
}

std::optional<Frame> FrameReader::Next() {
    const std::string_view rest = std::string_view(buffer).substr(consumed);
    if (rest.size() < kLengthSize) return std::nullopt;
    const std::size_t length = ReadLittleEndian(rest.substr(0, kLengthSize));
    // Checked as soon as the length is there, before its body is awaited. A bad length is not
    // consumed, so another call throws again.
    CheckLength(length, sender);

    const std::size_t bodySize = length - CountedHeader(sender);
    // The whole header counts here for either sender, since the length field is always in the
    // buffer. An incomplete frame consumes nothing, and the next call starts again at its length.
    if (rest.size() < kHeaderSize + bodySize) return std::nullopt;
    consumed += kHeaderSize + bodySize;
    return Frame{static_cast<protoPB::EClientMsg>(ReadLittleEndian(rest.substr(kLengthSize, kCommandSize))),
                 std::string(rest.substr(kHeaderSize, bodySize))};
}

}  // namespace server
