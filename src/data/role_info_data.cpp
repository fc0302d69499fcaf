/*
 * Holds the player's profile and keeps the owned characters in a vector, unpacked from the profile
 * at construction. Characters added later go into that vector alone.
 */
#include "data/role_info_data.h"

#include <algorithm>

#include "engine/core/log.h"

RoleInfoData::RoleInfoData(protoPB::RoleData infos) : RoleInfos(std::move(infos)) {
    // Each byte is one character type. Reading it unsigned keeps 200 as 200, where a signed char
    // would give -56.
    for (const unsigned char byte : RoleInfos.roletypes())
        roleTypes.push_back(static_cast<protoPB::ERoleType>(byte));
}

bool RoleInfoData::HasRoleType(protoPB::ERoleType rType) const {
    return std::find(roleTypes.begin(), roleTypes.end(), rType) != roleTypes.end();
}

void RoleInfoData::AddRoleType(protoPB::ERoleType rTypes) {
    if (HasRoleType(rTypes)) {
        engine::LogError("unlock exist role type");
        return;
    }
    roleTypes.push_back(rTypes);
}

void RoleInfoData::UpdateInfo(const protoPB::GameResult& res) {
    RoleInfos.set_rank(res.currank());
    RoleInfos.set_gold(res.curgold());
}
