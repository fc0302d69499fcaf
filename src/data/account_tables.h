#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"
#include "proto/protoPB.pb.h"

/// The gem packs of the shop.
class MallCfgData {
public:
    MallCfgData() = default;
    explicit MallCfgData(const std::string& folder);

    /// In the order of the file.
    const std::vector<protoPB::MallItem>& MallData() const { return data; }
    const protoPB::MallItem* GetMallItem(int produceId) const;
    static engine::ui::Sprite GetMallItemImage(const std::string& imgName);

private:
    std::vector<protoPB::MallItem> data;
};

/// The titles that rank points earn.
class RankConfig {
public:
    RankConfig() = default;
    explicit RankConfig(const std::string& folder);

    /// The first record of the file whose range holds `rank`, or null.
    const protoPB::RankCfg* GetRankCfg(int rank) const;
    std::string GetRankName(int rank) const;

private:
    std::vector<protoPB::RankCfg> data;
};

class LevelCfg {
public:
    LevelCfg() = default;
    explicit LevelCfg(const std::string& folder);

    const protoPB::LevelConfig* GetLevelCfg(int level) const;
    /// 0 for a level without a record.
    int GetMaxBlood(int level) const;

private:
    std::map<int, protoPB::LevelConfig> data;
};
