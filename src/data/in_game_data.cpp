/*
 * Builds a match's starting data: the room's record by game type, then the players by number, then
 * their starting cells. The cells come last because each is looked up among the filed players.
 */
#include "data/in_game_data.h"

#include "data/global.h"
#include "data/lookup.h"
#include "engine/core/log.h"

InGameData::InGameData(protoPB::EGameType gType) {
    if (const auto* room = Global::Instance().RoomCfg.GetRoomCfg(gType)) RoomCfg = *room;
}

InGameData::InGameData(const protoPB::StartGameData& sgData, std::span<const protoPB::RoleInfoInRoom> players)
    : InGameData(sgData.gametype()) {
    // Without players there is nobody to give a starting cell.
    if (players.empty()) return;
    for (const auto& player : players) {
        AddUnique(RoleDataDict, player.id(), RoleDataInGame(player), "RoleDataDict");
    }
    // A start for an unknown player is logged and skipped; a player without one keeps cell 0.
    for (const auto& start : sgData.roleinfo()) {
        if (const auto player = RoleDataDict.find(start.roleid()); player != RoleDataDict.end()) {
            player->second.SetGID(start.gid());
        } else {
            engine::LogError("cant find role {} in RoleDataDict", start.roleid());
        }
    }
}
