/*
 * Turns sound keys into clips for playing and names for log lines, both from one table. The
 * constructor loads each clip the table names, so later requests for those keys find it in data.
 * GetAudioClip looks there first, then in dataPath, whose names go through CreateAudioClip on each
 * request, and logs a key found in neither.
 */
#include "services/sound_data.h"

#include <array>

#include "data/lookup.h"
#include "engine/core/log.h"

namespace {

struct SoundKey {
    ESound type;
    std::string_view name;
    /// Empty when no clip is kept loaded.
    std::string_view clip;
};

constexpr auto kSoundKeys = std::to_array<SoundKey>({
    {ESound::Click, "Click", "click"},
    {ESound::SkillThunder, "SkillThunder"},
    {ESound::OnTrigger, "OnTrigger"},
    {ESound::TakeProp, "TakeProp", "takeprop"},
    {ESound::OpenBox, "OpenBox"},
    {ESound::Heal, "Heal", "heal"},
    {ESound::Stealth, "Stealth", "stealth"},
    {ESound::AddSpeed, "AddSpeed", "addspeed"},
    {ESound::Blast, "Blast", "blast"},
    {ESound::Bleed, "Bleed", "bleed"},
    {ESound::InitScene, "InitScene"},
    {ESound::PopWindow, "PopWindow", "popwindow"},
    {ESound::SelectProp, "SelectProp"},
    {ESound::ClickPropItem, "ClickPropItem", "clickpropitem"},
    {ESound::DropBomb, "DropBomb", "dropbomb"},
    {ESound::Bomb, "Bomb", "bomb"},
    {ESound::FallDown, "FallDown", "falldown"},
    {ESound::HeartBreak, "HeartBreak", "heartBreak"},
    {ESound::Tmp, "Tmp", "bg"},
});

}  // namespace

std::string SoundName(ESound type) {
    for (const SoundKey& key : kSoundKeys) {
        if (key.type == type) return std::string(key.name);
    }
    // A key outside the table gives its number: static_cast<ESound>(99) becomes "99".
    return std::to_string(static_cast<int>(type));
}

SoundData::SoundData() {
    for (const SoundKey& key : kSoundKeys) {
        // InitScene has no clip in the table, so it stays out of data and GetAudioClip reaches its
        // dataPath entry; a clip named in the table would hide that entry.
        if (!key.clip.empty()) data.emplace(key.type, CreateAudioClip(key.clip));
    }
}

engine::AudioClip SoundData::CreateAudioClip(std::string_view soundName) {
    return engine::LoadAudioClip(std::string(soundResPath).append(soundName));
}

engine::AudioClip SoundData::GetAudioClip(ESound type) const {
    if (const auto* clip = FindEntry(data, type)) return *clip;
    if (const auto* name = FindEntry(dataPath, type)) return CreateAudioClip(*name);
    engine::LogError("Cant GetAudioClip Type:{}", SoundName(type));
    return {};
}
