#pragma once

#include <map>
#include <string>

#include "proto/protoPB.pb.h"

namespace server {

/// A game mode together with the map that it is played on.
struct Mode {
    protoPB::RoomConfig config;
    protoPB::TiledMapCfgData layout;

    bool IsTutorial() const { return config.type() == protoPB::GTTutorial; }
    /// Where the team's nth member starts.
    int StartCell(int team, int nth) const;
    /// How many teams have somewhere to start. They are numbered from 0.
    int TeamCount() const { return config.roleinitpos_size(); }
};

/// The tables that the server shares with the client.
class Tables {
public:
    /// Reads `resourceDir`/Config. Throws if a table is missing, broken or unplayable.
    explicit Tables(const std::string& resourceDir);

    /// Null for a type without a row.
    const Mode* FindMode(protoPB::EGameType type) const;
    const protoPB::PawnCfgData* FindPawn(protoPB::ERoleType type) const;

private:
    std::map<protoPB::EGameType, Mode> modes;
    std::map<protoPB::ERoleType, protoPB::PawnCfgData> pawns;
};

}  // namespace server
