#pragma once

#include <cstdint>

namespace engine {

inline constexpr float kPhysicsStep = 0.02f;
/// After a stall, a frame counts as this long.
inline constexpr float kLongestFrame = 0.1f;

/// Seconds of game time since the engine started. It stands still within a frame.
double Time();
/// The current frame's duration in seconds.
float DeltaTime();
std::uint64_t FrameCount();

/// Whether Time() has come to `moment`, allowing for the rounding in a sum of frame durations.
inline bool Reached(double moment) {
    return Time() + 1e-5 >= moment;
}

}  // namespace engine
