#include "synth/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

namespace synth {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr float kVibratoHertz = 5.5f;
/// Overtones stop here, which keeps every wave soft and free of aliasing.
constexpr float kHighestHertz = 7000;
constexpr int kMostHarmonics = 9;

float Hertz(float pitch) {
    return std::min(440 * std::exp2((pitch - 69) / 12), kHighestHertz);
}

/// From 1 toward 0, a third being left after `constant` seconds; 1 throughout when that is 0.
float Fading(float time, float constant) {
    return constant > 0 ? std::exp(-time / constant) : 1;
}

/// From 0 to 1 over `length` seconds, with no corner at either end.
float Rising(float time, float length) {
    if (time >= length) return 1;
    const float x = std::max(time, 0.0f) / length;
    return x * x * (3 - 2 * x);
}

float Harmonic(Wave wave, int number) {
    const auto n = static_cast<float>(number);
    const bool odd = number % 2 == 1;
    switch (wave) {
        case Wave::Triangle: return odd ? 1 / (n * n) : 0;
        case Wave::Square: return odd ? 1 / n : 0;
        case Wave::Saw: return 1 / n;
        default: return 0;
    }
}

class Oscillator {
public:
    explicit Oscillator(Wave wave) : wave(wave) {}

    /// `brightness` scales the overtones, from 0 to 1.
    float Next(float hertz, float brightness) {
        if (wave == Wave::Rumble || wave == Wave::Hiss) return Noise(hertz);

        phase += kTurn * hertz / kRate;
        if (phase > kTurn) phase -= kTurn;
        if (wave == Wave::Bell) return std::sin(phase + 0.7f * brightness * std::sin(3 * phase));
        return Tone(hertz, brightness);
    }

private:
    float Tone(float hertz, float brightness) const {
        // sin(nx) from the two harmonics below it, which spares a sine for each.
        const float twiceCosine = 2 * std::cos(phase);
        float previous = 0;
        float current = std::sin(phase);
        float sum = current;
        for (int number = 2; number <= kMostHarmonics; ++number) {
            previous = std::exchange(current, twiceCosine * current - previous);
            const float room = std::max(0.0f, 1 - hertz * static_cast<float>(number) / kHighestHertz);
            sum += current * Harmonic(wave, number) * brightness * room;
        }
        return sum;
    }

    /// White noise through a two-pole filter tuned to `hertz`, about as loud at every pitch.
    float Noise(float hertz) {
        const float white =
            2 * static_cast<float>(random()) / static_cast<float>(std::minstd_rand::max()) - 1;
        const float tuning = std::tan(kTurn / 2 * hertz / kRate);
        const float band = (bandState + tuning * (white - lowState)) / (1 + tuning * (tuning + 1));
        const float low = lowState + tuning * band;
        bandState = 2 * band - bandState;
        lowState = 2 * low - lowState;
        return (wave == Wave::Hiss ? band : low) / std::sqrt(tuning);
    }

    Wave wave;
    float phase = 0;
    std::minstd_rand random;
    float bandState = 0;
    float lowState = 0;
};

}  // namespace

Signal RenderNote(const Voice& voice, float pitch, float seconds) {
    const float total = seconds + voice.release;
    Signal signal(SamplesIn(total));
    Oscillator oscillator(voice.wave);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const float time = static_cast<float>(i) / kRate;
        const float left = 1 - time / total;
        const float bend =
            voice.slide * (1 - left * left) + voice.vibrato * std::sin(kTurn * kVibratoHertz * time);
        const float envelope =
            Rising(time, voice.attack) * Fading(time, voice.decay) * Rising(total - time, voice.release);
        signal[i] = voice.gain * envelope *
                    oscillator.Next(Hertz(pitch + voice.shift + bend), Fading(time, voice.mellow));
    }
    return signal;
}

}  // namespace synth
