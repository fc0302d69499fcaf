#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "link/little_endian.h"

/// Writes little-endian values into the caller's bytes. One that does not fit is refused whole.
class BufWriter {
public:
    explicit BufWriter(std::span<char> buffer) : buffer(buffer) {}

    bool Write(std::int32_t value) { return Put(ToLittleEndian(value)); }
    bool Write(float value) { return Put(ToLittleEndian(value)); }
    bool Write(std::uint8_t value) { return Put(ToLittleEndian(value)); }

private:
    bool Put(std::string_view bytes) {
        if (bytes.size() > buffer.size() - writeIndex) return false;
        std::copy(bytes.begin(), bytes.end(), buffer.data() + writeIndex);
        writeIndex += bytes.size();
        return true;
    }

    std::span<char> buffer;
    std::size_t writeIndex = 0;
};
