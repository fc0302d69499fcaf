/*
 * Converts plain values to and from wire bytes by copying their memory, which is little-endian
 * only because the assertion below refuses other hosts.
 */
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "values are copied to the wire as they are");

/// `bytes` must be at least as long as a T.
template <class T>
T FromLittleEndian(std::string_view bytes) {
    // Copied out first, as the bytes may not be aligned for a T.
    std::array<char, sizeof(T)> raw{};
    std::copy_n(bytes.begin(), raw.size(), raw.begin());
    return std::bit_cast<T>(raw);
}

template <class T>
std::string ToLittleEndian(T value) {
    // An int32 of 258 becomes the bytes 2, 1, 0, 0.
    const auto raw = std::bit_cast<std::array<char, sizeof(T)>>(value);
    return {raw.begin(), raw.end()};
}
