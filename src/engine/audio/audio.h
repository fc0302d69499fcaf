#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/service.h"

namespace engine {

class SoundDevice;

/// What AudioSource and LoadAudioClip rest on: the decoded clips and the way to the loudspeaker.
class Audio : public Service<Audio> {
public:
    /// When no device can be opened, that is logged once and the game goes on in silence.
    explicit Audio(bool openDevice);
    ~Audio();

    AudioClip Load(std::string_view path);

    VoiceId Play(const AudioClip& clip, float volume);
    void Stop(VoiceId voice) { mixer.Stop(voice); }

    /// For tests: hears of each clip as it starts to sound, so of a delayed one after its delay.
    std::function<void(const AudioClip&)> onPlay;

private:
    /// Every clip that is in use. Effects stay for good, since each scene asks for them again.
    std::map<std::string, std::weak_ptr<const AudioClip::Data>, std::less<>> loaded;
    std::vector<AudioClip> effects;
    Mixer mixer;
    std::unique_ptr<SoundDevice> device;
};

}  // namespace engine
