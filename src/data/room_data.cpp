/*
 * Reads the room table into a vector, sorts it once, and answers each lookup with the first room
 * that matches. The sort therefore decides which room wins when several share a type or a shown
 * name.
 */
#include "data/room_data.h"

#include <algorithm>

#include "data/table_file.h"

namespace {

// The pointer leads into `rooms` and ends with that vector; InGameData copies the record for this
// reason.
template <class Matches>
const protoPB::RoomConfig* FirstRoom(const std::vector<protoPB::RoomConfig>& rooms, Matches matches) {
    const auto found = std::find_if(rooms.begin(), rooms.end(), matches);
    return found == rooms.end() ? nullptr : &*found;
}

}  // namespace

RoomData::RoomData(const std::string& folder) {
    const auto table = ReadTable<protoPB::RoomCfgMap>(folder + "RoomCfg", "load RoomCfg failed !");
    for (const auto& entry : table.cfgmap()) data.push_back(entry.second);
    // A protobuf map has another order in each run, so the scene's name settles ties.
    std::sort(data.begin(), data.end(), [](const auto& a, const auto& b) {
        // Types fall and names rise: type 3 comes before type 2, and of two rooms of type 3, "A"
        // comes before "B".
        return a.type() != b.type() ? a.type() > b.type() : a.scenename() < b.scenename();
    });
}

const protoPB::RoomConfig* RoomData::GetRoomCfg(protoPB::EGameType gameType) const {
    return FirstRoom(data, [&](const auto& room) { return room.type() == gameType; });
}

const protoPB::RoomConfig* RoomData::GetRoomCfg(std::string_view sName) const {
    return FirstRoom(data, [&](const auto& room) { return room.scenename() == sName; });
}

const protoPB::RoomConfig* RoomData::GetRoomCfgByShowName(std::string_view showName) const {
    return FirstRoom(data, [&](const auto& room) { return room.showname() == showName; });
}
