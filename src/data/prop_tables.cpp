/*
 * Loads the props, formulas and materials, each into a map by type, and answers lookups from them.
 * A file that is missing or does not decode leaves its map empty, so every later lookup misses.
 * Record pointers lead into the maps and hold no longer than the table does.
 */
#include "data/prop_tables.h"

#include "data/table_file.h"
#include "engine/core/log.h"
#include "proto/decode.h"

PropConfig PropConfig::Load() {
    const std::string path = "Config/PropCfg";
    const auto keyOf = [](const auto& record) { return static_cast<protoPB::EPropType>(record.skillid()); };
    PropConfig table;
    // With no missing line given, an absent file is not logged.
    table.propCfgDict = IndexRecords(ReadTable<protoPB::SkillJsonArray>(path, {}).itemlist(), keyOf, path);
    return table;
}

const protoPB::SkillJsonStruct* PropConfig::GetPropItem(protoPB::EPropType pType) const {
    return FindEntry(propCfgDict, pType);
}

// A limit of RoleTypeNone opens the prop to every character, while a limit of RTHuman passes for
// RTHuman alone. A prop without a record cannot be used.
bool PropConfig::CanUse(protoPB::ERoleType rType, protoPB::EPropType pType) const {
    const auto* record = GetPropItem(pType);
    return record && (record->limtroletype() == rType || record->limtroletype() == protoPB::RoleTypeNone);
}

protoPB::ERoleField PropConfig::GetBufferRoleField(const std::string& param) {
    protoPB::ERoleField field = protoPB::RfNone;
    // The empty text is tested first, since no field has an empty name and parsing it would end in
    // the exception.
    if (!param.empty() && !protoPB::ERoleField_Parse(param, &field)) {
        throw std::invalid_argument("no character field is named " + param);
    }
    return field;
}

PropMakeCfg::PropMakeCfg(const std::string& folder) {
    const std::string path = folder + "PropMakeCfg";
    data = IndexRecords(ReadTable<protoPB::PropMakeFormulaList>(path, "PropMakeCfg is null").data(),
                        &protoPB::PropMakeFormula::prop, path);
}

const protoPB::PropMakeFormula* PropMakeCfg::GetFormual(protoPB::EPropType pType) const {
    const auto* formula = FindEntry(data, pType);
    if (!formula) engine::LogError("cant find prop type :{}", EnumName(pType));
    return formula;
}

PropMaterialConfig PropMaterialConfig::Load() {
    const std::string path = "Config/PropMaterialCfg";
    PropMaterialConfig table;
    table.data = IndexRecords(ReadTable<protoPB::PropMaterialList>(path, "PropMaterialCfg is null").data(),
                              &protoPB::PropMaterialCfg::type, path);
    return table;
}

const protoPB::PropMaterialCfg* PropMaterialConfig::GetMaterial(protoPB::EPropMaterial mType) const {
    const auto* material = FindEntry(data, mType);
    if (!material) engine::LogError("cant find prop material :{}", EnumName(mType));
    return material;
}

engine::Template PropMaterialConfig::GetPrefab(protoPB::EPropMaterial mType) const {
    const auto* material = GetMaterial(mType);
    if (!material) return {};
    const std::string path = "Prefab/PropMaterial/" + material->prefab();
    engine::Template prefab = engine::LoadTemplate(path);
    // GetMaterial() has already logged a missing record, so this line tells of a record whose
    // template did not load.
    if (!prefab) engine::LogError("cant find prefab:{}", path);
    return prefab;
}

engine::ui::Sprite PropMaterialConfig::GetTexture(protoPB::EPropMaterial type) const {
    const auto* material = GetMaterial(type);
    return material ? engine::ui::LoadSprite("Texture/PropMaterial/" + material->texture())
                    : engine::ui::Sprite{};
}
