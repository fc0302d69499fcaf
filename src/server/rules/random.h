#pragma once

#include <algorithm>
#include <cstdint>
#include <random>

#include "server/rules/tuning.h"

namespace server {

/// The luck of one match. The same seed and the same play give the same match.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine(seed) {}

    /// Both ends are included.
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(engine); }
    Time Between(Time low, Time high) {
        return Time(std::uniform_int_distribution(low.count(), high.count())(engine));
    }
    bool Chance(int percent) { return Between(0, 99) < percent; }

    template <class Range>
    void Shuffle(Range& range) {
        std::shuffle(range.begin(), range.end(), engine);
    }

private:
    std::mt19937 engine;
};

}  // namespace server
