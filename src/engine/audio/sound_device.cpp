#include "engine/audio/sound_device.h"

#include <stdexcept>
#include <string>

#include <SDL.h>

namespace engine {
namespace {

/// About 21 ms: a sound follows its cause within a frame or two.
constexpr Uint16 kBufferSamples = 512;

void Fill(void* mixer, Uint8* buffer, int bytes) {
    static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<float*>(buffer), bytes / sizeof(float)});
}

}  // namespace

SoundDevice::SoundDevice(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());

    const SDL_AudioSpec format{.freq = kSamplesPerSecond,
                               .format = AUDIO_F32SYS,
                               .channels = 1,
                               .samples = kBufferSamples,
                               .callback = Fill,
                               .userdata = &mixer};
    id = SDL_OpenAudioDevice(nullptr, /*iscapture=*/0, &format, nullptr, /*allowed_changes=*/0);
    if (id == 0) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(reason);
    }
    SDL_PauseAudioDevice(id, /*pause_on=*/0);
}

SoundDevice::~SoundDevice() {
    SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
