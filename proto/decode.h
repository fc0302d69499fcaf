#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "proto/protoPB.pb.h"

/// Bytes that are not an encoding of the message that they should hold.
class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const std::string& messageType)
        : std::runtime_error("cannot decode " + messageType) {}
};

/// Decodes a frame body, an envelope's data or a table. Throws DecodeError.
template <class Message>
Message Decode(std::string_view bytes) {
    Message message;
    if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        throw DecodeError(message.GetTypeName());
    }
    return message;
}

/// For log lines: the value's name in the schema, or its number, since a peer may send an unlisted one.
template <class Enum>
std::string EnumName(Enum value) {
    const auto* listed = google::protobuf::GetEnumDescriptor<Enum>()->FindValueByNumber(value);
    return listed ? listed->name() : std::to_string(static_cast<int>(value));
}
