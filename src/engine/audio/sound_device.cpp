#include "engine/audio/sound_device.h"

#include <SDL.h>
#include <dlfcn.h>

#include "engine/core/log.h"

namespace engine {
namespace {

/// About 21 ms: a sound follows its cause within a frame or two.
constexpr Uint16 kBufferSamples = 512;

void Fill(void* mixer, Uint8* buffer, int bytes) {
    static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<float*>(buffer), bytes / sizeof(float)});
}

void IgnoreMessage(const char*, int, const char*, int, const char*, ...) {}

/// On a machine with no sound card ALSA prints a page of its own, which the one line that we log sums up.
/// It is SDL that links ALSA, if anything does, hence the lookup by name.
void SilenceAlsa() {
    using SetHandler = int (*)(decltype(&IgnoreMessage));
    const auto setHandler = reinterpret_cast<SetHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(IgnoreMessage);
}

}  // namespace

SoundDevice::SoundDevice(Mixer& mixer) {
    SilenceAlsa();
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;

    const SDL_AudioSpec format{.freq = kSamplesPerSecond,
                               .format = AUDIO_F32SYS,
                               .channels = 1,
                               .samples = kBufferSamples,
                               .callback = Fill,
                               .userdata = &mixer};
    if (started) id = SDL_OpenAudioDevice(nullptr, /*iscapture=*/0, &format, nullptr, /*allowed_changes=*/0);
    if (IsOpen()) {
        SDL_PauseAudioDevice(id, /*pause_on=*/0);
    } else {
        LogInfo("no sound device, so the game is silent: {}", SDL_GetError());
    }
}

SoundDevice::~SoundDevice() {
    if (IsOpen()) SDL_CloseAudioDevice(id);
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
