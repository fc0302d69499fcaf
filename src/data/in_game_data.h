#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>

#include "proto/protoPB.pb.h"

/// One player of a match.
class RoleDataInGame {
public:
    explicit RoleDataInGame(const protoPB::RoleInfoInRoom& info)
        : ID(info.id()), RoleType(info.roletype()), Name(info.name()), Team(info.team()) {}

    /// The player's number in the room.
    int ID;
    protoPB::ERoleType RoleType;
    std::string Name;
    int Team;

    /// The starting cell, as the server named it.
    void SetGID(int gID) { tiledGID = gID; }
    int GetInitGID() const { return tiledGID; }

private:
    int tiledGID = 0;
};

/// What a match starts from.
class InGameData {
public:
    /// A match whose players arrive later.
    explicit InGameData(protoPB::EGameType gType);
    /// A player number that occurs twice throws std::invalid_argument. With no players the starting cells are
    /// not looked at.
    InGameData(const protoPB::StartGameData& sgData, std::span<const protoPB::RoleInfoInRoom> players);

    /// Empty when no room has the game type. A copy, because a restart replaces the room table.
    std::optional<protoPB::RoomConfig> RoomCfg;
    /// By player number.
    std::map<int, RoleDataInGame> RoleDataDict;
};
