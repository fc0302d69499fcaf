/*
 * Loads the room, map and character tables from protobuf files at construction, and from then on
 * only answers lookups. Each room row is joined with the layout that its scene name points to,
 * checked by CheckCells and stored under its type. A mode that fails a check throws before it is
 * stored, which lets StartCell index without tests of its own. The lookups return pointers into
 * the maps, which last as long as the Tables object.
 */
#include "server/store/tables.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "proto/decode.h"

namespace server {
namespace {

template <class Record>
Record ReadTable(const std::string& resourceDir, const std::string& name) {
    const std::string path = resourceDir + "/Config/" + name + ".bytes";
    const std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return Decode<Record>(bytes.str());
}

/// The rules index the grid with these cells, so a slip in a table must stop the server at its start.
void CheckCells(const Mode& mode) {
    const auto require = [&](bool holds, const std::string& what) {
        if (!holds) throw std::runtime_error("the mode " + EnumName(mode.config.type()) + " needs " + what);
    };
    // Cells are numbered from 0, so a map of 10 by 8 takes 0 to 79.
    const auto onMap = [&](int cell) {
        return cell >= 0 && cell < mode.layout.tiledxcount() * mode.layout.tiledycount();
    };
    const auto allOnMap = [&](const auto& cells) { return std::all_of(cells.begin(), cells.end(), onMap); };

    require(allOnMap(mode.layout.locknodes()) && allOnMap(mode.layout.destructiblenodes()),
            "its walls and crates on the map");
    // Two teams are the least, even when the table allows fewer: a maximum of 1 still asks for 2.
    require(mode.TeamCount() >= std::max(2, mode.config.maxteamcount()), "start cells for every team");
    int team = 0;
    for (const auto& starts : mode.config.roleinitpos()) {
        // StartCell finds a team's row by its position, so each row must carry its own index as
        // its team number.
        require(starts.team() == team++, "its start cells in team order");
        require(!starts.gids().empty() && allOnMap(starts.gids()), "its start cells on the map");
    }
    for (const auto& pile : mode.config.hatdata()) require(onMap(pile.hatarea()), "its hat piles on the map");
}

}  // namespace

// Wraps round when a team has more members than cells: with 3 cells, nth 4 gets cell 1. CheckCells
// has refused empty lists, so the remainder never divides by zero. `team` must be below TeamCount,
// and `nth` must not be negative.
int Mode::StartCell(int team, int nth) const {
    const auto& cells = config.roleinitpos(team).gids();
    return cells[nth % cells.size()];
}

Tables::Tables(const std::string& resourceDir) {
    const auto rooms = ReadTable<protoPB::RoomCfgMap>(resourceDir, "RoomCfg");
    for (const auto& [key, config] : rooms.cfgmap()) {
        Mode mode{config, ReadTable<protoPB::TiledMapCfgData>(resourceDir, config.scenename())};
        CheckCells(mode);
        // If two rows share a type, emplace keeps the first.
        modes.emplace(config.type(), std::move(mode));
    }
    const auto characters = ReadTable<protoPB::PawnCfgArray>(resourceDir, "AICfg");
    for (const auto& pawn : characters.data()) pawns.emplace(pawn.roletype(), pawn);
}

const Mode* Tables::FindMode(protoPB::EGameType type) const {
    const auto found = modes.find(type);
    return found == modes.end() ? nullptr : &found->second;
}

const protoPB::PawnCfgData* Tables::FindPawn(protoPB::ERoleType type) const {
    const auto found = pawns.find(type);
    return found == pawns.end() ? nullptr : &found->second;
}

}  // namespace server
