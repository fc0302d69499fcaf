#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"

namespace synth {

/// Mono, with full scale at 1.
using Signal = std::vector<float>;
inline constexpr float kRate = engine::kSamplesPerSecond;

inline std::size_t SamplesIn(float seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

enum class Wave { Sine, Triangle, Square, Saw, Bell, Rumble, Hiss };

/// An instrument. Times are seconds and pitches are semitones; docs/sounds.md describes each field.
struct Voice {
    Wave wave = Wave::Sine;
    float gain = 1;
    float attack = 0.004f;
    float release = 0.04f;
    /// 0 for never.
    float decay = 0;
    float mellow = 0;
    float shift = 0;
    float slide = 0;
    float vibrato = 0;
};

/// One note with its release. `pitch` 69 is A4, 440 Hz. The same arguments always give the same samples.
Signal RenderNote(const Voice& voice, float pitch, float seconds);

}  // namespace synth
