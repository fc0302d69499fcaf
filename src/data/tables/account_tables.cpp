/*
 * Loads the shop, rank and level tables and answers lookups from them. Shop items and levels are
 * found by key in a map, ranks by a walk through a list. Each table's name is joined straight onto
 * `folder`, which has to end in a slash: "Config/" gives "Config/MallCfg".
 */
#include "data/tables/account_tables.h"

#include "data/tables/table_file.h"

MallCfgData::MallCfgData(const std::string& folder) {
    const std::string path = folder + "MallCfg";
    data = IndexRecords(ReadTable<protoPB::MallList>(path, "load mallconfig failed !").items(),
                        &protoPB::MallItem::id, path);
}

const protoPB::MallItem* MallCfgData::GetMallItem(int produceId) const {
    return FindEntry(data, produceId);
}

engine::ui::Sprite MallCfgData::GetMallItemImage(const std::string& imgName) {
    return engine::ui::LoadSprite("Texture/UI/" + imgName);
}

RankConfig::RankConfig(const std::string& folder) {
    const std::string path = folder + "RankCfg";
    const auto table = ReadTable<protoPB::RankCfgArray>(path, "load rankcfg failed !");
    // Lookups go by the file's order; the index only refuses a title that repeats.
    IndexRecords(table.cfgarray(), &protoPB::RankCfg::title, path);
    data.assign(table.cfgarray().begin(), table.cfgarray().end());
}

// Both ends of a range count. With ranges 0 to 100 and 100 to 200 in that order, rank 100 gets the
// first.
const protoPB::RankCfg* RankConfig::GetRankCfg(int rank) const {
    for (const auto& record : data) {
        if (record.rankrange().min() <= rank && rank <= record.rankrange().max()) return &record;
    }
    return nullptr;
}

std::string RankConfig::GetRankName(int rank) const {
    const auto* record = GetRankCfg(rank);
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

// A missing level gives 0, the same as a record whose blood is 0.
int LevelCfg::GetMaxBlood(int level) const {
    const auto* record = GetLevelCfg(level);
    return record ? record->blood() : 0;
}
