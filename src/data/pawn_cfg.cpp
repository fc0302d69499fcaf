/*
 * Loads the characters into a map by type and copies them into a list in the map's order.
 * Templates and images are found through GetPawnCfg(), so a missing record ends as null there too.
 */
#include "data/pawn_cfg.h"

#include "data/local_storage.h"
#include "data/table_file.h"

PawnCfg PawnCfg::Load() {
    const std::string path = "Config/AICfg";
    PawnCfg table;
    // IndexRecords() copies the records, as the table that ReadTable() returns is gone after this
    // statement.
    table.data = IndexRecords(ReadTable<protoPB::PawnCfgArray>(path, "AICfg is null").data(),
                              &protoPB::PawnCfgData::roletype, path);
    for (const auto& [type, record] : table.data) table.playerPawnList.push_back(record);
    return table;
}

const protoPB::PawnCfgData* PawnCfg::GetPawnCfg(protoPB::ERoleType rType) const {
    return FindEntry(data, rType);
}

engine::Template PawnCfg::GetPrefab(protoPB::ERoleType rType) const {
    const auto* record = GetPawnCfg(rType);
    return record ? engine::LoadTemplate("Prefab/Role/" + record->prefab()) : engine::Template{};
}

engine::ui::Sprite PawnCfg::GetRoleImage(protoPB::ERoleType rType) const {
    const auto* record = GetPawnCfg(rType);
    return record ? engine::ui::LoadSprite("Texture/Role/" + record->image()) : engine::ui::Sprite{};
}

// This can write the settings: GetDefaultRole() stores RTHuman when no character was chosen yet.
const protoPB::PawnCfgData* PawnCfg::GetCurPawnCfg() const {
    return GetPawnCfg(LocalStorage::GetDefaultRole());
}

engine::ui::Sprite PawnCfg::GetCurRoleImage() const {
    return GetRoleImage(LocalStorage::GetDefaultRole());
}
