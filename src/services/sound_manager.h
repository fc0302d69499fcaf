#pragma once

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/template.h"
#include "services/sound_data.h"

/// The sounds of one scene. Its object must already carry the AudioSource for the music.
class SoundManager : public engine::Component {
public:
    /// Of the current scene; null when that has none.
    static SoundManager* Instance();

    /// An object with an AudioSource.
    engine::Template As3dOneShotPrefab;

    /// Cuts off the interface sound before it.
    void UIPlay(ESound type);
    /// Effects overlap freely.
    void Play(ESound type) const { PlaySound(soundData.GetAudioClip(type)); }
    void Play(std::string_view sound, engine::Vec3 /*position*/) const {
        PlaySound(SoundData::CreateAudioClip(sound));
    }

    /// The tune starts after some seconds, and comes again after a random pause.
    void PlayBg(std::string_view bgm);
    void StopBg();

private:
    void OnCreate() override;
    void PlaySound(const engine::AudioClip& ac) const;
    engine::Routine PlayBackGroundSound();

    engine::Ref<engine::AudioSource> uiAs;
    engine::Ref<engine::AudioSource> bgAudioSource;
    SoundData soundData;
    bool bPlayBgSound = false;
};

// These go to the current scene's manager. A scene without one is silent.
void PlayUiSound(ESound type);
void PlayEffectSound(ESound type);
void PlayMusic(std::string_view name);
void StopMusic();
