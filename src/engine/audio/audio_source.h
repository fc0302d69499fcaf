#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace engine {

/// Plays one clip at a time. It stops when it is hidden or destroyed, except that the last second of a sound
/// rings out, so that a button's click outlives the scene that the button closes.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClip clip) : clip(std::move(clip)) {}

    /// The clip and the volume (0 to 1) are read when playing starts.
    AudioClip clip;
    float volume = 1;
    /// 0 for the interface, 1 for the world. The mix is mono, so both are heard from the same place.
    float spatialBlend = 0;
    /// Plays each time the source is shown, the first time at its creation.
    bool playOnShow = false;

    /// From the start, in place of whatever this source was playing. Silence with a null clip or when hidden.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float seconds);
    void Stop();
    /// True during a delay too. It follows the game clock, with or without a sound device.
    bool IsPlaying() const;

private:
    void OnShow() override;
    void OnHide() override;
    void Begin(const AudioClip& sound);

    VoiceId voice = kNoVoice;
    bool delayed = false;
    double endTime = 0;
};

}  // namespace engine
