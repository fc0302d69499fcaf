/*
 * Converts between packages and wire bytes. The Read functions share one position, which Take()
 * moves on, so values must be read in the order they were written.
 */
#include "link/package.h"

#include <stdexcept>

#include "link/kel_net.h"
#include "link/little_endian.h"

Package Package::FromFrameBody(std::string_view body) {
    // Comes before the command is decoded: substr() throws when the body is shorter than a
    // command, while FromLittleEndian() does not check.
    const std::string_view payload = body.substr(KelNet::int16TypeSize);
    return Package(static_cast<protoPB::EClientMsg>(FromLittleEndian<std::int16_t>(body)),
                   std::string(payload));
}

std::string Package::BuildSendPackage(protoPB::EClientMsg cmd, std::string_view data) {
    // Unlike the length in a server's frame, this one counts its own 4 bytes: a payload of 10
    // gives 4 + 2 + 10 = 16.
    const auto length = static_cast<std::int32_t>(KelNet::intTypeSize + KelNet::int16TypeSize + data.size());
    return (ToLittleEndian(length) + ToLittleEndian(static_cast<std::int16_t>(cmd))).append(data);
}

std::uint8_t Package::ReadByte() {
    return FromLittleEndian<std::uint8_t>(Take(KelNet::byteTypeSize));
}

std::int16_t Package::ReadInt16() {
    return FromLittleEndian<std::int16_t>(Take(KelNet::int16TypeSize));
}

std::int32_t Package::ReadInt32() {
    return FromLittleEndian<std::int32_t>(Take(KelNet::intTypeSize));
}

float Package::ReadFloat() {
    return FromLittleEndian<float>(Take(KelNet::floatTypeSize));
}

std::string Package::ReadString() {
    return std::string(Take(ReadByte()));
}

std::string Package::StringToByte(std::string_view text) {
    // The wrapped length also cuts the text below, so the two agree: 260 bytes give a length of 4
    // and the first 4 characters.
    const auto length = static_cast<std::uint8_t>(text.size());
    std::string bytes = ToLittleEndian(length);
    for (const char c : text.substr(0, length)) bytes += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return bytes;
}

std::string Package::DbgByteString(std::string_view bytes) {
    std::string text;
    for (const unsigned char byte : bytes) text += std::to_string(byte) + ",";
    return text;
}

std::string_view Package::Take(std::size_t count) {
    // substr() shortens a request that runs past the end instead of throwing, hence the check. A
    // failed call leaves readIndex where it was.
    const std::string_view taken = std::string_view(data).substr(readIndex, count);
    if (taken.size() < count) throw std::out_of_range("read past the end of a package");
    readIndex += static_cast<int>(count);
    return taken;
}
