/*
 * Reads the shop, rank and level tables and answers lookups in them. Each constructor reads one
 * file from the folder; shop items and ranks stay in lists, which are searched from the front, and
 * levels go into a map by level. Lookups return pointers into the table's own storage, so a
 * pointer must not be used after its table is replaced or destroyed.
 */
#include "data/account_tables.h"

#include <algorithm>

#include "data/table_file.h"

MallCfgData::MallCfgData(const std::string& folder) {
    // The name is appended as it is, so `folder` must end with a slash.
    const std::string path = folder + "MallCfg";
    data = ListRecords(ReadTable<protoPB::MallList>(path, "load mallconfig failed !").items(),
                       &protoPB::MallItem::id, path);
}

const protoPB::MallItem* MallCfgData::GetMallItem(int produceId) const {
    const auto found = std::ranges::find(data, produceId, &protoPB::MallItem::id);
    return found == data.end() ? nullptr : &*found;
}

engine::ui::Sprite MallCfgData::GetMallItemImage(const std::string& imgName) {
    return engine::ui::LoadSprite("Texture/UI/" + imgName);
}

RankConfig::RankConfig(const std::string& folder) {
    const std::string path = folder + "RankCfg";
    data = ListRecords(ReadTable<protoPB::RankCfgArray>(path, "load rankcfg failed !").cfgarray(),
                       &protoPB::RankCfg::title, path);
}

const protoPB::RankCfg* RankConfig::GetRankCfg(int rank) const {
    for (const auto& record : data) {
        // Both ends belong to the range: 100 to 199 holds 100 and 199, but not 200.
        if (record.rankrange().min() <= rank && rank <= record.rankrange().max()) return &record;
    }
    return nullptr;
}

std::string RankConfig::GetRankName(int rank) const {
    const auto* record = GetRankCfg(rank);
    // A rank outside every range has an empty name.
    return record ? record->name() : "";
}

LevelCfg::LevelCfg(const std::string& folder) {
    const std::string path = folder + "LevCfg";
    data = IndexRecords(ReadTable<protoPB::LevelCfgList>(path, "load LevCfg failed !").data(),
                        &protoPB::LevelConfig::lev, path);
}

const protoPB::LevelConfig* LevelCfg::GetLevelCfg(int level) const {
    return FindEntry(data, level);
}

int LevelCfg::GetMaxBlood(int level) const {
    const auto* record = GetLevelCfg(level);
    return record ? record->blood() : 0;
}
