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

}  // namespace engine
