#pragma once

#include <map>
#include <string>

#include "engine/core/template.h"
#include "engine/ui/sprite.h"
#include "proto/protoPB.pb.h"

/// The props and their skills.
class PropConfig {
public:
    /// Reads the table; a default-made one is empty.
    static PropConfig Load();

    const protoPB::SkillJsonStruct* GetPropItem(protoPB::EPropType pType) const;
    const std::map<protoPB::EPropType, protoPB::SkillJsonStruct>& AllProps() const { return propCfgDict; }
    bool CanUse(protoPB::ERoleType rType, protoPB::EPropType pType) const;

    /// The field of that exact name, or RfNone for no text. Any other text throws std::invalid_argument.
    static protoPB::ERoleField GetBufferRoleField(const std::string& param);

private:
    std::map<protoPB::EPropType, protoPB::SkillJsonStruct> propCfgDict;
};

/// What each prop is made from.
class PropMakeCfg {
public:
    PropMakeCfg() = default;
    explicit PropMakeCfg(const std::string& folder);

    const std::map<protoPB::EPropType, protoPB::PropMakeFormula>& Data() const { return data; }
    /// A miss is logged and gives null.
    const protoPB::PropMakeFormula* GetFormual(protoPB::EPropType pType) const;

private:
    std::map<protoPB::EPropType, protoPB::PropMakeFormula> data;
};

/// The materials. A material without a record is logged and gives null.
class PropMaterialConfig {
public:
    /// Reads the table; a default-made one is empty.
    static PropMaterialConfig Load();

    const protoPB::PropMaterialCfg* GetMaterial(protoPB::EPropMaterial mType) const;
    engine::Template GetPrefab(protoPB::EPropMaterial mType) const;
    engine::ui::Sprite GetTexture(protoPB::EPropMaterial type) const;

private:
    std::map<protoPB::EPropMaterial, protoPB::PropMaterialCfg> data;
};
