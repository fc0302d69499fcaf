#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

namespace engine {

/// Red, green, blue and straight alpha, each 0..1, as the screen shows them (sRGB).
using Color = glm::vec4;

inline constexpr Color kWhite{1, 1, 1, 1};

/// From 0xRRGGBB.
constexpr Color Rgb(std::uint32_t hex, float alpha = 1) {
    const auto channel = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0), alpha};
}

constexpr Color WithAlpha(Color color, float alpha) {
    return {color.x, color.y, color.z, alpha};
}

}  // namespace engine
