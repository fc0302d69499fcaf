#pragma once

#include <string>
#include <vector>

#include "proto/protoPB.pb.h"

/// The profile of the player who is logged in.
class RoleInfoData {
public:
    explicit RoleInfoData(protoPB::RoleData infos);

    int Gold() const { return RoleInfos.gold(); }
    void SetGold(int val) { RoleInfos.set_gold(val); }
    int Gem() const { return RoleInfos.gem(); }
    void UpdateGem(int val) { RoleInfos.set_gem(val); }
    /// Rank points.
    int Rank() const { return RoleInfos.rank(); }
    const std::string& PlayerName() const { return RoleInfos.playername(); }

    bool HasRoleType(protoPB::ERoleType rType) const;
    /// A character that is already owned is logged, and changes nothing.
    void AddRoleType(protoPB::ERoleType rTypes);

    /// Takes the new totals after a match.
    void UpdateInfo(const protoPB::GameResult& res);

private:
    protoPB::RoleData RoleInfos;
    std::vector<protoPB::ERoleType> roleTypes;
};
