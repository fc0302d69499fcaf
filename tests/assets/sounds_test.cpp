/*
 * Measures the samples of every sound resource, and checks how recipe texts become notes and
 * signals. Each clip goes through the same checks for peak, quiet edges and an early start. Its
 * length then decides: under five seconds it is held to the loudness of an effect, otherwise to
 * the length, lower level and evenness of music.
 */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/runtime/engine.h"
#include "synth/render.h"

namespace {

using namespace testing;
using Samples = std::span<const std::int16_t>;

constexpr double kFullScale = 32768;

double Peak(Samples samples) {
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    // Negating promotes to int, so a sample of -32768 gives 32768 and a peak of 1.0 instead of
    // overflowing. The samples must not be empty, as both iterators are read.
    return std::max<int>(-*low, *high) / kFullScale;
}

/// The level in decibels of each stretch of `seconds`. They overlap by half.
std::vector<double> Levels(Samples samples, double seconds) {
    const auto window = static_cast<std::size_t>(seconds * engine::kSamplesPerSecond);
    std::vector<double> levels;
    for (std::size_t at = 0; at < samples.size(); at += window / 2) {
        const Samples part = samples.subspan(at, std::min(window, samples.size() - at));
        // Starting the sum at 1 keeps the logarithm finite for pure silence.
        const double energy = std::inner_product(part.begin(), part.end(), part.begin(), 1.0);
        levels.push_back(10 * std::log10(energy / static_cast<double>(window) / (kFullScale * kFullScale)));
    }
    return levels;
}

auto Between(double min, double max) {
    return AllOf(Ge(min), Le(max));
}

TEST(Sounds, EveryClipIsAudibleCleanAndEvenWithMusicBelowTheEffects) {
    const engine::Engine running;
    const auto paths = engine::Resources::Get().List(engine::ResourceKind::Sound);
    ASSERT_THAT(paths, IsSupersetOf({"Sounds/click", "Sounds/melee"}));

    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const engine::AudioClip clip = engine::LoadAudioClip(path);
        // Ends the test on a clip that is too short, before first(3) and last(24) could reach past
        // its samples.
        ASSERT_GT(clip.Length(), 0.05f);
        const Samples samples = clip.Samples();
        EXPECT_LT(Peak(samples), 0.85) << "clipping";
        EXPECT_LT(Peak(samples.first(3)), 0.01) << "a click at the start";
        EXPECT_LT(Peak(samples.last(24)), 0.002) << "a click at the end";

        const auto moments = Levels(samples, 0.1);
        const double loudest = *std::max_element(moments.begin(), moments.end());
        EXPECT_GT(moments.front(), loudest - 15) << "a late start";
        if (clip.Length() < 5) {
            EXPECT_THAT(loudest, Between(-21.5, -14));
            continue;
        }
        EXPECT_THAT(clip.Length(), Between(25, 45));
        EXPECT_LT(loudest, -21.5);
        const Samples beforeTheEnding = samples.first(samples.size() - 2 * engine::kSamplesPerSecond);
        auto passages = Levels(beforeTheEnding, 2);
        // Levels divides by a whole window even where the samples run out, so the last two may
        // read low: with 28.5 s left they start at 27 and 28 s and hold 1.5 and 0.5 s.
        passages.resize(passages.size() - 2);
        EXPECT_THAT(passages, Each(Between(-32, -24))) << "a hole or a swell in the tune";
    }
}

TEST(Recipe, NotesHaveTheirPitchStartAndLength) {
    const auto recipe = synth::ParseRecipe("bar 4\nvoice v sine\nphrase p A4+Bb3 - . - |\nplay v p*2 C#5");
    // The hold makes the chord last 2 of the phrase's 4 steps, so its repeat starts at 4 and C#5,
    // key 73, at 8.
    EXPECT_THAT(recipe.tracks.at("v").notes,
                ElementsAre(FieldsAre(69, 0, 2), FieldsAre(58, 0, 2), FieldsAre(69, 4, 2),
                            FieldsAre(58, 4, 2), FieldsAre(73, 8, 1)));

    const synth::Signal second = synth::RenderNote({.release = 0.001f}, 69, 1);
    int cycles = 0;
    // Each fall through zero counts one cycle, so one second of key 69, A4, gives about 440.
    for (std::size_t i = 1; i < second.size(); ++i) cycles += second[i - 1] > 0 && second[i] <= 0;
    EXPECT_NEAR(cycles, 440, 1);
}

TEST(Recipe, AMistakeIsReportedWithItsLine) {
    for (const std::string mistake :
         {"tempo 3", "step 0", "step nan", "step 1 2", "echo 0.1", "voice w kazoo", "voice w sine gian=1",
          "play w C4", "play v H4", "play v C4*0", "play v C4 |"}) {
        EXPECT_THAT([&] { synth::ParseRecipe("bar 2\nvoice v sine\n" + mistake); },
                    ThrowsMessage<std::runtime_error>(StartsWith("line 3: ")))
            << mistake;
    }
    EXPECT_THROW(synth::Render(synth::ParseRecipe("voice v sine\nplay v . .")), std::runtime_error);
}

}  // namespace
