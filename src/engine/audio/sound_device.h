#pragma once

#include <cstdint>

#include "engine/audio/mixer.h"

namespace engine {

/// The loudspeaker. While this exists, a thread of the system's pulls the mix.
class SoundDevice {
public:
    /// Throws std::runtime_error with the system's reason.
    explicit SoundDevice(Mixer& mixer);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

private:
    std::uint32_t id = 0;
};

}  // namespace engine
