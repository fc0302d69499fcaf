#pragma once

#include <cstdint>

#include "engine/audio/mixer.h"

namespace engine {

/// The loudspeaker. While this exists, a thread of the system's pulls the mix.
class SoundDevice {
public:
    /// A failure is logged, and leaves the device closed.
    explicit SoundDevice(Mixer& mixer);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    bool IsOpen() const { return id != 0; }

private:
    /// Even with no device, SDL's audio runs to the end: stopping it takes a tenth of a second.
    bool started = false;
    std::uint32_t id = 0;
};

}  // namespace engine
