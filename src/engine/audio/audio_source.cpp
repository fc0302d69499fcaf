/*
 * Plays a clip now or through a named timer, and both ways end in Begin, which records the voice
 * and its end time. Playing state comes from the clock and not from the mixer.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr std::string_view kDelayTimer = "Delay";
constexpr double kRingOutSeconds = 1;

}  // namespace

void AudioSource::PlayDelayed(float seconds) {
    Stop();
    if (!clip || !Shown()) return;

    if (seconds > 0) {
        delayed = true;
        // The lambda keeps its own copy of the clip, so assigning `clip` during the delay changes
        // nothing, while `volume` is still read in Begin.
        StartTimer(kDelayTimer, seconds, [this, sound = clip] { Begin(sound); });
    } else {
        Begin(clip);
    }
}

void AudioSource::Stop() {
    if (delayed) CancelTimer(kDelayTimer);
    if (voice != kNoVoice) Audio::Get().Stop(voice);
    voice = kNoVoice;
    delayed = false;
}

bool AudioSource::IsPlaying() const {
    return delayed || (voice != kNoVoice && Time() < endTime);
}

void AudioSource::OnShow() {
    if (playOnShow) Play();
}

void AudioSource::OnHide() {
    // Forgetting the voice makes Stop() leave it alone: hidden at 4.2 s, a 5 s clip rings out, but
    // hidden at 3 s it is stopped.
    if (endTime - Time() <= kRingOutSeconds) voice = kNoVoice;
    Stop();
}

void AudioSource::Begin(const AudioClip& sound) {
    delayed = false;
    endTime = Time() + sound.Length();
    voice = Audio::Get().Play(sound, std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace engine
