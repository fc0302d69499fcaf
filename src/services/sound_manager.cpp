/*
 * Plays interface sounds, effects and music for a scene. Interface sounds share one source, so a
 * new one replaces the last, while each effect gets an object of its own that goes after the
 * clip's length. Music runs through a routine steered by bPlayBgSound. The free functions look the
 * manager up on each call and do nothing without one.
 */
#include "services/sound_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace {

// Seconds between looks at whether the tune should start.
constexpr float kShortestMusicWait = 5;
constexpr float kLongestFirstMusicWait = 12;
constexpr float kLongestMusicWait = 15;

}  // namespace

SoundManager* SoundManager::Instance() {
    static engine::Ref<SoundManager> instance;
    // Looked up again while the reference is empty, so a call made before a manager exists does
    // not settle the answer for good.
    if (!instance) instance = engine::FindComponent<SoundManager>();
    return instance.Get();
}

void SoundManager::OnCreate() {
    engine::LogInfo("init SoundManager");
    bgAudioSource = Self().Require<engine::AudioSource>();
    uiAs = Self().Add<engine::AudioSource>();
    uiAs->spatialBlend = 0;
}

void SoundManager::UIPlay(ESound type) {
    uiAs->clip = soundData.GetAudioClip(type);
    if (!uiAs->clip) engine::LogError("sound {} is null", SoundName(type));
    uiAs->Play();
}

void SoundManager::PlaySound(const engine::AudioClip& ac) const {
    if (!ac) return;
    engine::Object& oneShot = As3dOneShotPrefab.Instantiate();
    auto& source = oneShot.Require<engine::AudioSource>();
    source.clip = ac;
    source.Play();
    oneShot.Destroy(ac.Length());
}

void SoundManager::PlayBg(std::string_view bgm) {
    bgAudioSource->clip = SoundData::CreateAudioClip(bgm);
    if (!bgAudioSource->clip) return;
    bPlayBgSound = true;
    StartRoutine(PlayBackGroundSound());
}

void SoundManager::StopBg() {
    bPlayBgSound = false;
    bgAudioSource->Stop();
}

engine::Routine SoundManager::PlayBackGroundSound() {
    float wait = engine::RandomFloat(kShortestMusicWait, kLongestFirstMusicWait);
    while (bPlayBgSound) {
        co_await engine::Seconds{wait};
        // StopBg may have run during the wait, so the flag is read again. While the tune still
        // plays, the wait is kept: drawn as 7, it gives a look every 7 seconds until there is
        // silence.
        if (bPlayBgSound && !bgAudioSource->IsPlaying()) {
            bgAudioSource->Play();
            wait = engine::RandomFloat(kShortestMusicWait, kLongestMusicWait);
        }
    }
}

void PlayUiSound(ESound type) {
    if (SoundManager* manager = SoundManager::Instance()) manager->UIPlay(type);
}

void PlayEffectSound(ESound type) {
    if (const SoundManager* manager = SoundManager::Instance()) manager->Play(type);
}

void PlayMusic(std::string_view name) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayBg(name);
}

void StopMusic() {
    if (SoundManager* manager = SoundManager::Instance()) manager->StopBg();
}
