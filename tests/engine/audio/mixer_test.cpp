/*
 * Feeds synthetic one-second clips to a Mixer and checks the samples that come out. The tests
 * start voices, pull blocks through Next, and look at sums, at steps between neighbours or at the
 * shape of a wave. A pull moves the voices on, so the order of the calls matters.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <utility>

#include <gmock/gmock.h>

namespace engine {
namespace {

using namespace testing;

/// One second of `wave`, a function of the sample's index.
template <class Wave>
AudioClip ClipOf(Wave wave) {
    auto data = std::make_shared<AudioClip::Data>();
    for (int i = 0; i < kSamplesPerSecond; ++i)
        data->samples.push_back(static_cast<std::int16_t>(wave(i) * 32767));
    return AudioClip(data);
}

AudioClip Steady(float level) {
    return ClipOf([=](int) { return level; });
}

std::vector<float> Next(Mixer& mixer, int count) {
    // The 9 is outside anything expected here, so a sample that Mix leaves unwritten shows up.
    std::vector<float> output(count, 9);
    mixer.Mix(output);
    return output;
}

TEST(Mixer, AddsVoicesAtTheirVolumesUntilTheyEnd) {
    Mixer mixer;
    mixer.Start(Steady(0.2f), 1);
    mixer.Start(Steady(0.4f), 0.5f);
    EXPECT_THAT(Next(mixer, 100), Each(FloatNear(0.4f, 0.001f)));

    Next(mixer, kSamplesPerSecond);
    EXPECT_THAT(Next(mixer, 100), Each(0.0f));
}

TEST(Mixer, StoppingFadesOneVoiceWithoutAClick) {
    Mixer mixer;
    const VoiceId stopped = mixer.Start(Steady(0.5f), 1);
    mixer.Start(Steady(0.1f), 1);
    float last = Next(mixer, 10).back();

    mixer.Stop(stopped);
    // Steps of 0.01 at most mean that the drop of 0.5 takes at least 50 samples, and it must be
    // over within 500.
    for (const float sample : Next(mixer, 500)) EXPECT_NEAR(sample, std::exchange(last, sample), 0.01f);
    EXPECT_NEAR(last, 0.1f, 0.001f);
}

TEST(Mixer, AChainOfBlastsNeitherClipsNorDrownsAClick) {
    constexpr int kPeriod = 100;
    const AudioClip blast = ClipOf([](int i) { return 0.6 * std::sin(i * 2 * std::numbers::pi / kPeriod); });
    Mixer mixer;
    mixer.Start(Steady(0.2f), 1);
    // Together these would peak at 40 * 0.6 = 24, far outside the range.
    for (int i = 0; i < 40; ++i) mixer.Start(blast, 1);

    EXPECT_THAT(Next(mixer, 10 * kPeriod), Each(AllOf(Gt(-1), Lt(1))));
    // Scaling everything down alike would leave the steady 0.2 at about 0.2 / 24.2 = 0.008, well
    // under the 0.07 asked for below.
    const auto wave = Next(mixer, kPeriod);
    const float top = *std::max_element(wave.begin(), wave.end());
    // An undistorted sine spends about 4.5 of its 100 samples above 99% of its crest.
    EXPECT_LT(std::count_if(wave.begin(), wave.end(), [&](float sample) { return sample > 0.99f * top; }), 10)
        << "the crest is flattened";
    // Whole periods of the blast cancel, which leaves the click's share.
    EXPECT_GT(std::accumulate(wave.begin(), wave.end(), 0.0f) / kPeriod, 0.07f);
}

}  // namespace
}  // namespace engine
