#pragma once

#include <algorithm>
#include <array>
#include <concepts>

#include "engine/math/vector.h"

namespace engine {

/// Up to eight evenly spaced keys over 0..1, joined by straight lines: `{0.2f, 1, 0}` swells and vanishes.
template <class T>
class Curve {
public:
    static constexpr int kMaxKeys = 8;

    template <std::convertible_to<T>... Rest>
    requires(sizeof...(Rest) < kMaxKeys) constexpr Curve(T first, Rest... rest)
        : keys{first, static_cast<T>(rest)...}, last(sizeof...(Rest)) {}

    /// `t` is limited to 0..1.
    T At(float t) const {
        const float place = Clamp01(t) * static_cast<float>(last);
        const int key = static_cast<int>(place);
        return Lerp(keys[key], keys[std::min(key + 1, last)], place - static_cast<float>(key));
    }

private:
    std::array<T, kMaxKeys> keys;
    int last;
};

}  // namespace engine
