#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

enum class ESound {
    Click = 1,
    SkillThunder,
    OnTrigger,
    TakeProp,
    OpenBox,
    Heal,
    Stealth,
    AddSpeed,
    Blast,
    Bleed,
    InitScene,
    PopWindow,
    SelectProp,
    ClickPropItem,
    DropBomb,
    Bomb,
    FallDown,
    HeartBreak,
    Tmp
};

/// For log lines: the key's name, or its number.
std::string SoundName(ESound type);

/// The clip of each key. SkillThunder, OnTrigger, OpenBox and SelectProp have none.
class SoundData {
public:
    static constexpr std::string_view soundResPath = "Sounds/";

    SoundData();

    /// Null when there is no such clip.
    static engine::AudioClip CreateAudioClip(std::string_view soundName);
    /// A key that has no clip is logged and gives null.
    engine::AudioClip GetAudioClip(ESound type) const;

private:
    std::map<ESound, engine::AudioClip> data;
    /// Clips that play too seldom to be worth keeping.
    std::map<ESound, std::string_view> dataPath{{ESound::InitScene, "initsound"}};
};
