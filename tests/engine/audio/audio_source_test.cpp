/*
 * Plays clips on the rig's simulated clock and reads back which sounds were started. Most tests
 * start, hide or replace something, advance time, and check IsPlaying beside TakeSounds, which
 * hands over the sounds since its last call. The last test builds an Engine of its own instead,
 * once with a sound driver that opens and once with one that does not.
 */
#include "engine/audio/audio_source.h"

#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/runtime/engine.h"
#include "support/engine_rig.h"

namespace engine {
namespace {

using namespace testing;

class AudioSourceTest : public Test, protected EngineRig {
protected:
    Object& object = SceneRoot().AddChild("Speaker");
    AudioSource& source = object.Add<AudioSource>(LoadAudioClip("Sounds/bomb"));
};

TEST_F(AudioSourceTest, IsPlayingFollowsTheGameClockThroughADelay) {
    source.PlayDelayed(0.5f);
    RunSeconds(0.4f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_THAT(TakeSounds(), IsEmpty());

    // At 0.4 s the start is still 0.1 s away, so after a further clip's length 0.1 s of sound is
    // left; the next 0.2 s runs past the end.
    RunSeconds(source.clip.Length());
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/bomb"));

    RunSeconds(0.2f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StoppingHidingOrANullClipEndsWhatWasPlayingOrWaiting) {
    const std::function<void(AudioSource&)> endings[] = {
        [](AudioSource& playing) { playing.Stop(); },
        [](AudioSource& playing) { playing.Self().SetActive(false); },
        [](AudioSource& playing) {
            playing.clip = {};
            playing.Play();
        },
    };
    for (const auto& end : endings) {
        // No delay gives a source that is playing, 0.1 s one that still waits; the run of 0.2 s
        // below would let a start that was not cancelled be heard.
        for (const float delay : {0.0f, 0.1f}) {
            auto& other = object.AddChild("Other").Add<AudioSource>(source.clip);
            other.PlayDelayed(delay);
            // Drops the sound of an immediate start, so that only later ones count.
            TakeSounds();
            end(other);
            EXPECT_FALSE(other.IsPlaying());
            RunSeconds(0.2f);
            EXPECT_THAT(TakeSounds(), IsEmpty());
        }
    }
}

TEST_F(AudioSourceTest, AHiddenSourceIsSilentAndMayPlayWhenShown) {
    source.playOnShow = true;
    object.SetActive(false);
    source.Play();
    EXPECT_THAT(TakeSounds(), IsEmpty());

    object.SetActive(true);
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/bomb"));
}

TEST_F(AudioSourceTest, ClipsAreSharedAndWhatIsNoSoundIsNull) {
    EXPECT_EQ(LoadAudioClip("Sounds/bomb"), source.clip);
    EXPECT_FALSE(LoadAudioClip("Sounds/"));
    HideResource(ResourceKind::Sound, "Sounds/bomb");
    EXPECT_FALSE(LoadAudioClip("Sounds/bomb"));
    EXPECT_THAT(Errors(), IsEmpty());

    for (const char* content : {"", "RIFF, but no more"}) {
        ReplaceResource(ResourceKind::Sound, "Sounds/junk", content);
        EXPECT_FALSE(LoadAudioClip("Sounds/junk"));
    }
    EXPECT_THAT(Errors(), AllOf(SizeIs(2), Each(HasSubstr("Sounds/junk"))));
}

TEST(SoundDevice, OpensOrLeavesOneLineAndTheGameGoesOn) {
    for (const auto& [driver, expectedLines] : {std::pair{"dummy", 0}, std::pair{"absent", 1}}) {
        // Has to be set before the Engine below is built, which opens the device.
        setenv("SDL_AUDIODRIVER", driver, 1);
        int lines = 0;
        const LogRedirect redirect([&](LogLevel, std::string_view) { ++lines; });
        const Engine running({.openSoundDevice = true});

        auto& source = SceneRoot().AddChild("Speaker").Add<AudioSource>(LoadAudioClip("Sounds/bomb"));
        source.Play();
        EXPECT_TRUE(source.IsPlaying()) << driver;
        EXPECT_EQ(lines, expectedLines) << driver;
    }
}

}  // namespace
}  // namespace engine
