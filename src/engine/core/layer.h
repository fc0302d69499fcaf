#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// A group of objects for collision rules and queries.
enum class Layer : std::uint8_t { Default };

inline constexpr int kLayerCount = 32;

/// A name gets its layer at first use and keeps it.
Layer LayerNamed(std::string_view name);

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};

constexpr LayerMask MaskOf(Layer layer) {
    return LayerMask{1} << static_cast<int>(layer);
}

}  // namespace engine
