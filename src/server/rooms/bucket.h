#pragma once

#include <algorithm>

#include "server/rules/tuning.h"

namespace server {

/// Holds `size` tokens, one coming back every `interval`. Kept as the time at which it is full again.
struct Bucket {
    Time fullAt{};

    /// Takes a token, or returns false if none is left now.
    bool Take(Time now, int size, Time interval) {
        const Time start = std::max(fullAt, now);
        if (start + interval > now + size * interval) return false;
        fullAt = start + interval;
        return true;
    }
};

}  // namespace server
