/*
 * Checks which clip belongs to each sound key and how interface sounds, effects and music share
 * the speakers. Sounds are heard in two ways: TakeSounds lists the clips that began, while
 * SourcesPlaying counts the sources still sounding, which tells a sound that was cut off from one
 * that overlaps.
 */
#include "services/services_test.h"
#include "services/sound_manager.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SoundTest : public ServicesTest {
protected:
    static int SourcesPlaying() {
        int count = 0;
        engine::VisitActiveObjects([&](const engine::Object& object) {
            for (const auto& component : object.Components()) {
                const auto* source = dynamic_cast<const engine::AudioSource*>(component.get());
                if (source && source->IsPlaying()) ++count;
            }
            return true;
        });
        return count;
    }

    bool HeardWithin(float seconds) {
        // Asking takes the sounds away, so each start is heard once. A sound left from before the
        // call counts at once, and a true result returns in the frame where the clip began.
        return RunUntil([this] { return !TakeSounds().empty(); }, seconds);
    }
};

TEST_F(SoundTest, AllButFourKeysHaveAClip) {
    const SoundData table;
    std::vector<std::string> silent;
    // Relies on Tmp being the highest key; one added after it would go unchecked.
    for (int key = 1; key <= static_cast<int>(ESound::Tmp); ++key) {
        if (!table.GetAudioClip(static_cast<ESound>(key)))
            silent.push_back(SoundName(static_cast<ESound>(key)));
    }
    EXPECT_THAT(silent, ElementsAre("SkillThunder", "OnTrigger", "OpenBox", "SelectProp"));
}

TEST_F(SoundTest, EachKeyPlaysItsOwnClip) {
    const std::pair<ESound, const char*> clips[] = {
        {ESound::Click, "click"},
        {ESound::TakeProp, "takeprop"},
        {ESound::Heal, "heal"},
        {ESound::Stealth, "stealth"},
        {ESound::AddSpeed, "addspeed"},
        {ESound::Blast, "blast"},
        {ESound::Bleed, "bleed"},
        {ESound::InitScene, "initsound"},
        {ESound::PopWindow, "popwindow"},
        {ESound::ClickPropItem, "clickpropitem"},
        {ESound::DropBomb, "dropbomb"},
        {ESound::Bomb, "bomb"},
        {ESound::FallDown, "falldown"},
        {ESound::HeartBreak, "heartBreak"},
        {ESound::Tmp, "bg"},
    };
    for (const auto& [key, clip] : clips) {
        PlayUiSound(key);
        EXPECT_THAT(TakeSounds(), ElementsAre(std::string("Sounds/") + clip)) << SoundName(key);
    }
}

TEST_F(SoundTest, InterfaceSoundsCutEachOtherOff) {
    PlayUiSound(ESound::InitScene);
    PlayUiSound(ESound::PopWindow);
    EXPECT_EQ(SourcesPlaying(), 1);

    // A key without a clip still stops the sound before it, hence no source is left.
    PlayUiSound(ESound::SelectProp);
    EXPECT_EQ(SourcesPlaying(), 0);
    EXPECT_THAT(Errors(), ElementsAre("Cant GetAudioClip Type:SelectProp", "sound SelectProp is null"));
}

TEST_F(SoundTest, EffectsOverlapAndLeaveNothingBehind) {
    const auto objectsBefore = engine::Referable::LiveCount();
    PlayEffectSound(ESound::Bomb);
    PlayEffectSound(ESound::Bomb);
    PlayEffectSound(ESound::OpenBox);
    EXPECT_EQ(SourcesPlaying(), 2);

    RunSeconds(SoundData::CreateAudioClip("bomb").Length() + 0.1f);
    EXPECT_EQ(engine::Referable::LiveCount(), objectsBefore);
}

TEST_F(SoundTest, MusicStartsLateAndComesAgainOnlyOnceItHasEnded) {
    const float length = SoundData::CreateAudioClip("melee").Length();
    PlayMusic("melee");
    // The first start must fall between 4.9 s and 12.1 s. Each later wait begins where the last
    // one returned, so the repeat comes no sooner than 0.1 s before the clip's length and at most
    // 15.1 s after its end. The final 16 s outlast that gap.
    EXPECT_FALSE(HeardWithin(4.9f));
    EXPECT_TRUE(HeardWithin(7.2f));
    EXPECT_FALSE(HeardWithin(length - 0.1f));
    EXPECT_TRUE(HeardWithin(15.2f));

    StopMusic();
    EXPECT_EQ(SourcesPlaying(), 0);
    EXPECT_FALSE(HeardWithin(16));
}

TEST_F(SoundTest, NoClipOrNoManagerIsSilenceWithoutComplaint) {
    PlayMusic("");
    EXPECT_FALSE(HeardWithin(13));

    OpenScene("Bare");
    PlayUiSound(ESound::Click);
    PlayEffectSound(ESound::Bomb);
    StopMusic();
    EXPECT_THAT(TakeSounds(), IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
