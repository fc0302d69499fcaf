#include "synth/render.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace synth {
namespace {

/// What Loudness() gives for a recipe at level 0.
constexpr float kCommonLoudness = 0.14f;
constexpr float kHighestPeak = 0.8f;
/// The end of a sound is cut where it stays below this.
constexpr float kInaudible = 0.001f;
constexpr int kEchoRepeats = 6;

void AddTrack(const Recipe& recipe, const Track& track, Signal& mix) {
    const auto timeOf = [&](int step) {
        return recipe.step * (static_cast<float>(step) + (step % 2 ? recipe.swing : 0));
    };
    // A tune has hundreds of notes but only a few dozen different ones.
    std::map<std::pair<float, int>, Signal> rendered;
    for (const Note& note : track.notes) {
        Signal& sound = rendered[{note.pitch, note.length}];
        if (sound.empty())
            sound = RenderNote(track.voice, note.pitch, recipe.step * static_cast<float>(note.length));

        std::size_t at = SamplesIn(timeOf(note.start));
        mix.resize(std::max(mix.size(), at + sound.size()));
        for (const float sample : sound) mix[at++] += sample;
    }
}

void AddEcho(Signal& signal, std::size_t delay, float gain) {
    signal.resize(signal.size() + kEchoRepeats * delay);
    for (std::size_t i = delay; i < signal.size(); ++i) signal[i] += gain * signal[i - delay];
}

Signal WithoutLows(Signal signal, float hertz) {
    const float follow = 2 * std::numbers::pi_v<float> * hertz / kRate;
    float low = 0;
    for (float& sample : signal) {
        sample -= low;
        low += follow * sample;
    }
    return signal;
}

/// The RMS of the loudest tenth of a second. Like the ear, it makes little of deep tones.
float Loudness(const Signal& signal) {
    const Signal heard = WithoutLows(signal, 120);
    const std::size_t window = SamplesIn(0.1f);
    double energy = 0;
    double most = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        energy += heard[i] * heard[i];
        if (i >= window) energy -= heard[i - window] * heard[i - window];
        most = std::max(most, energy);
    }
    return static_cast<float>(std::sqrt(most / static_cast<double>(window)));
}

void SetLevel(Signal& signal, float decibels) {
    float peak = 0;
    for (const float sample : signal) peak = std::max(peak, std::abs(sample));
    if (peak < kInaudible) throw std::runtime_error("the recipe makes no sound");

    const float wanted = kCommonLoudness * std::pow(10.0f, decibels / 20);
    const float gain = std::min(wanted / Loudness(signal), kHighestPeak / peak);
    for (float& sample : signal) sample *= gain;
}

void EndSoftly(Signal& signal) {
    while (!signal.empty() && std::abs(signal.back()) < kInaudible) signal.pop_back();
    const std::size_t fade = std::min(signal.size(), SamplesIn(0.01f));
    for (std::size_t i = 0; i < fade; ++i) {
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

}  // namespace

Signal Render(const Recipe& recipe) {
    Signal mix;
    for (const auto& [name, track] : recipe.tracks) AddTrack(recipe, track, mix);
    if (recipe.echoGain > 0) AddEcho(mix, SamplesIn(recipe.echoSeconds), recipe.echoGain);
    // What no loudspeaker can play would only use up headroom.
    mix = WithoutLows(std::move(mix), 30);
    SetLevel(mix, recipe.level);
    EndSoftly(mix);
    return mix;
}

}  // namespace synth
