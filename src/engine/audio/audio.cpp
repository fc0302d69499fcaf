#include "engine/audio/audio.h"

#include <SDL.h>

#include "engine/audio/sound_device.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace engine {
namespace {

/// In seconds. A longer clip is music, which is freed once nothing holds it.
constexpr float kLongestEffect = 5;

/// Empty unless `wav` is in the one format that the mixer plays.
std::vector<std::int16_t> Decode(std::string_view wav) {
    SDL_AudioSpec format{};
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (!SDL_LoadWAV_RW(source, /*freesrc=*/1, &format, &bytes, &size)) return {};
    const std::unique_ptr<Uint8, void (*)(Uint8*)> owner(bytes, SDL_FreeWAV);
    if (format.freq != kSamplesPerSecond || format.channels != 1 || format.format != AUDIO_S16SYS) return {};

    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes);
    return {samples, samples + size / sizeof(std::int16_t)};
}

}  // namespace

Audio::Audio(bool openDevice) {
    if (openDevice) device = std::make_unique<SoundDevice>(mixer);
}

Audio::~Audio() = default;

AudioClip Audio::Load(std::string_view path) {
    const Resources& resources = Resources::Get();
    if (!resources.Exists(ResourceKind::Sound, path)) return {};

    auto& shared = loaded[std::string(path)];
    if (!shared.expired()) return AudioClip(shared.lock());

    auto data = std::make_shared<AudioClip::Data>();
    data->path = path;
    data->samples = Decode(resources.Read(ResourceKind::Sound, path).value_or(""));
    if (data->samples.empty()) {
        LogError("{} is not a 16-bit mono sound at {} Hz", path, kSamplesPerSecond);
        return {};
    }
    shared = data;
    AudioClip clip(std::move(data));
    if (clip.Length() <= kLongestEffect) effects.push_back(clip);
    return clip;
}

VoiceId Audio::Play(const AudioClip& clip, float volume) {
    if (onPlay) onPlay(clip);
    const VoiceId voice = mixer.Start(clip, volume);
    // With no device to play it, the voice would never end by itself.
    if (!device || !device->IsOpen()) mixer.Stop(voice);
    return voice;
}

}  // namespace engine
