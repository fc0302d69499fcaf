#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "proto/protoPB.pb.h"

/// One command number with the bytes of one message: the unit of the send and receive queues.
class Package {
public:
    explicit Package(protoPB::EClientMsg cmd, std::string data = {})
        : cmd(static_cast<std::int16_t>(cmd)), data(std::move(data)) {}
    Package(protoPB::EClientMsg cmd, std::uint8_t byte)
        : Package(cmd, std::string(1, static_cast<char>(byte))) {}
    /// From what follows the length of a server frame. Less than a command throws std::out_of_range.
    static Package FromFrameBody(std::string_view body);

    /// May be a number that the schema does not list.
    protoPB::EClientMsg GetCmd() const { return static_cast<protoPB::EClientMsg>(cmd); }
    const std::string& GetData() const { return data; }

    /// The frame for the server: its whole length, the command and the payload, all little-endian.
    static std::string BuildSendPackage(protoPB::EClientMsg cmd, std::string_view data);

    // For a payload of plain little-endian values. Reading past its end throws std::out_of_range.
    std::uint8_t ReadByte();
    std::int16_t ReadInt16();
    std::int32_t ReadInt32();
    float ReadFloat();
    /// A length byte, then that many characters.
    std::string ReadString();
    int GetReadIndex() const { return readIndex; }

    /// What ReadString() reads. The length wraps at 256, and a byte outside ASCII becomes '?'.
    static std::string StringToByte(std::string_view text);
    /// "1,255,0,"
    static std::string DbgByteString(std::string_view bytes);

private:
    std::string_view Take(std::size_t count);

    std::int16_t cmd;
    std::string data;
    int readIndex = 0;
};
