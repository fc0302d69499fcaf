#pragma once

#include <map>
#include <vector>

#include "engine/core/template.h"
#include "engine/ui/sprite.h"
#include "proto/protoPB.pb.h"

/// The characters. Every lookup of a type without a record gives null.
class PawnCfg {
public:
    /// Reads the table; a default-made one is empty.
    static PawnCfg Load();

    const protoPB::PawnCfgData* GetPawnCfg(protoPB::ERoleType rType) const;
    /// The lowest type comes first.
    const std::vector<protoPB::PawnCfgData>& GetPlayerPawnCfg() const { return playerPawnList; }
    engine::Template GetPrefab(protoPB::ERoleType rType) const;
    engine::ui::Sprite GetRoleImage(protoPB::ERoleType rType) const;

    /// Of the character that the player chose last.
    const protoPB::PawnCfgData* GetCurPawnCfg() const;
    engine::ui::Sprite GetCurRoleImage() const;

private:
    std::map<protoPB::ERoleType, protoPB::PawnCfgData> data;
    std::vector<protoPB::PawnCfgData> playerPawnList;
};
