#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kFullScale = 32768;
constexpr std::size_t kFadeSamples = kSamplesPerSecond / 200;

/// Leaves room for the overshoot of the device's resampling.
constexpr float kCeiling = 0.9f;
/// Per sample: after a peak, the gain comes back over about a fifth of a second.
constexpr float kRecovery = 5.0f / kSamplesPerSecond;

}  // namespace

VoiceId Mixer::Start(AudioClip clip, float volume) {
    const std::lock_guard lock(mutex);
    // Here rather than in Mix, so that the device's thread never frees a clip.
    std::erase_if(voices, [](const Voice& voice) { return voice.position == voice.end; });
    MakeRoomFor(clip);
    const std::size_t length = clip.Samples().size();
    voices.push_back({.id = ++lastId, .clip = std::move(clip), .volume = volume, .end = length});
    return lastId;
}

void Mixer::Stop(VoiceId id) {
    const std::lock_guard lock(mutex);
    for (Voice& voice : voices) {
        if (voice.id == id) voice.FadeOut();
    }
}

void Mixer::Mix(std::span<float> output) {
    const std::lock_guard lock(mutex);
    std::fill(output.begin(), output.end(), 0.0f);
    for (Voice& voice : voices) voice.AddTo(output);
    Limit(output);
}

void Mixer::MakeRoomFor(const AudioClip& clip) {
    int newer = 0;
    for (auto voice = voices.rbegin(); voice != voices.rend(); ++voice) {
        if (voice->clip == clip && !voice->stopping && ++newer >= kMostVoicesPerClip) voice->FadeOut();
    }
}

// Turns the whole mix down at a peak and slowly up again, which keeps the waveform's shape.
void Mixer::Limit(std::span<float> output) {
    for (float& sample : output) {
        gain += (1 - gain) * kRecovery;
        if (std::abs(sample) * gain > kCeiling) gain = kCeiling / std::abs(sample);
        sample *= gain;
    }
}

void Mixer::Voice::FadeOut() {
    stopping = true;
    end = position == 0 ? 0 : std::min(end, position + kFadeSamples);
}

void Mixer::Voice::AddTo(std::span<float> output) {
    const auto& samples = clip.Samples();
    for (float& sum : output.first(std::min(output.size(), end - position))) {
        const float fade = std::min(1.0f, static_cast<float>(end - position) / kFadeSamples);
        sum += samples[position++] / kFullScale * volume * fade;
    }
}

}  // namespace engine
