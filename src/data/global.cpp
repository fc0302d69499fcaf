/*
 * Keeps the one shared set of config tables, colours, strings and templates that game code looks
 * things up in. InitGlobalData has to run first, since the getters that take a prop type read maps
 * filled there. The getters that take a name load through LoadFrom instead, which also changes the
 * shared folder in curRoot.
 */
#include "data/global.h"

#include "data/lookup.h"
#include "data/template_keys.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "proto/decode.h"

using engine::Template;

namespace {

constexpr const char* kEffectFolder = "Prefab/ParticleEffect/";

/// The templates of `folder` that carry a `Keyed` component, each under that component's key.
template <class Keyed, class Key>
std::map<Key, Template> IndexTemplates(std::string_view folder, Key (Keyed::*keyOf)() const) {
    std::map<Key, Template> index;
    for (const Template& candidate : engine::LoadTemplates(folder)) {
        // `keyed` points into this sample, so it has to stay alive until the key has been read.
        // Templates without the component are skipped.
        const auto sample = candidate.Inspect();
        if (const auto* keyed = sample->Get<Keyed>()) AddUnique(index, (keyed->*keyOf)(), candidate, folder);
    }
    return index;
}

}  // namespace

Global& Global::Instance() {
    // Built on the first call. The language makes that construction safe across threads, but not
    // later changes to the members.
    static Global instance;
    return instance;
}

// The tables are loaded before the maps: InitPropPrefabs walks PropCfg and would otherwise see the
// old or empty table.
void Global::InitGlobalData() {
    TiledMapComp = {};
    RoomCfg = RoomData(ConfigPath);
    PropMakeData = PropMakeCfg(ConfigPath);
    MallCfg = MallCfgData(ConfigPath);
    RankData = RankConfig(ConfigPath);
    PropMaterialData = PropMaterialConfig::Load();
    PawnData = PawnCfg::Load();
    PropCfg = PropConfig::Load();

    InitColliderIgnoreList();
    InitColorWithID();
    InitPropPrefabs();
    InitPropInHandPrefabs();
    InitEffectRes();
    InitPropTrigger();
    InitStrings();
}

engine::Color Global::GetColor(int id) {
    // Wraps any id into the table, negative ones too, as % keeps the sign in C++. With six
    // colours, 7 gives 1, and -1 gives (-1 + 6) % 6 = 5.
    return Instance().colorWithID[(id % kTeamColors + kTeamColors) % kTeamColors];
}

std::string Global::GetStrings(const std::string& key) const {
    return EntryOrEmpty(stringDict, key);
}

// Loads and indexes the folder on every call, so a caller that needs it often should keep the
// result.
std::map<protoPB::EBombBuff, Template> Global::GetBuffProp() {
    return IndexTemplates("Prefab/Ember/BuffProp/", &BuffKey::GetBuffType);
}

Template Global::PropInHandPrefab(protoPB::EPropType type) const {
    return EntryOrEmpty(propInHandPrefabs, type);
}

Template Global::GetPropTriggerPrefab(protoPB::EPropType type) const {
    return EntryOrEmpty(propTriggerPrefab, type);
}

Template Global::GetPropPrefab(protoPB::EPropType type) const {
    return EntryOrEmpty(propPrefabs, type);
}

Template Global::GetPropEffectPrefab(protoPB::EPropType type) const {
    return EntryOrEmpty(propEffectPrefabs, type);
}

Template Global::GetPropEffectPrefab(const std::string& name) {
    return LoadFrom(kEffectFolder, name);
}

Template Global::GetRoleSkillEffectPrefab(const std::string& name) {
    return LoadFrom("Prefab/ParticleEffect/Ember/", name);
}

Template Global::GetRoleOpRangePrefab() {
    return LoadFrom("Prefab/Role/", "OperateRangeComp");
}

std::string Global::GetTexturePath(protoPB::EPropType type) const {
    return EntryOrEmpty(texturePathDic, type);
}

engine::ui::Sprite Global::GetPropSprite(protoPB::EPropType type) const {
    const std::string path = GetTexturePath(type);
    engine::ui::Sprite sprite = engine::ui::LoadSprite(path);
    // The empty sprite is still returned after the log entry, so callers must be ready for it.
    if (!sprite) engine::LogError("load image failed:{}:{}", path, EnumName(type));
    return sprite;
}

// Reads from whichever folder was set last. Folder and name are joined as they are, so the folder
// must end with a slash.
Template Global::LoadRes(const std::string& resName) const {
    return engine::LoadTemplate(curRoot + resName);
}

// The folder stays set afterwards, so a later LoadRes without a folder of its own reads from this
// one.
Template Global::LoadFrom(std::string folder, const std::string& resName) {
    SetCurResRoot(std::move(folder));
    return LoadRes(resName);
}

void Global::InitColliderIgnoreList() {
    ColliderIgnoreList = {"Trigger", "Prop", "IgnoreCollider"};
}

void Global::InitColorWithID() {
    // The position in this list is the wrapped id that GetColor computes, so reordering the
    // entries changes the colour of existing ids.
    colorWithID = {{
        {1, 0, 0, 1},
        {0, 0, 1, 1},
        {1, 0.92156863f, 0.015686275f, 1},
        {0, 1, 0, 1},
        {0.5f, 0.5f, 0.5f, 1},
        {1, 0, 1, 1},
    }};
}

void Global::InitPropPrefabs() {
    // The loop only adds or overwrites, so without clearing, a second initialisation would keep
    // props that have left the table.
    propPrefabs.clear();
    texturePathDic.clear();
    for (const auto& [type, record] : PropCfg.AllProps()) {
        // Prefab and texture are independent: a prop with only one of the two names gets an entry
        // in that map alone.
        if (!record.prefabname().empty()) propPrefabs[type] = LoadFrom("Prefab/Prop/", record.prefabname());
        if (!record.texturename().empty()) texturePathDic[type] = "Texture/Prop/" + record.texturename();
    }
}

void Global::InitPropInHandPrefabs() {
    propInHandPrefabs = IndexTemplates("Prefab/Prop/PropInHand/", &PropInHandKey::GetPropType);
}

void Global::InitEffectRes() {
    // These three types are the only ones with an effect here; another type needs its own entry.
    propEffectPrefabs = {{protoPB::FuYellowThunder, LoadFrom(kEffectFolder, "ThunderEffect")},
                         {protoPB::ZhiXueCao, LoadFrom(kEffectFolder, "HealEffect")},
                         {protoPB::FuYellowFire, LoadFrom(kEffectFolder, "FireBoom")}};
    // Building each effect once reads what it needs now, and not in the middle of a match.
    for (const Template& effect : engine::LoadTemplates(kEffectFolder)) effect.Inspect();
}

void Global::InitPropTrigger() {
    propTriggerPrefab = {
        {protoPB::FuYellowFire, LoadFrom("Prefab/Prop/PropTrigger/", "prop_trigger_fu_yellow_fire")}};
}

void Global::InitStrings() {
    const auto text = engine::Resources::Get().Read(engine::ResourceKind::Text, "Config/Strings");
    // A file that cannot be read counts as empty text, so initialisation goes on without strings.
    // Only the "Mission" section is taken.
    stringDict = engine::ReadIniSection(text.value_or(""), "Mission");
}
