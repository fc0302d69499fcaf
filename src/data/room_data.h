#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "proto/protoPB.pb.h"

/// The kinds of room. A lookup gives the first match, or null.
class RoomData {
public:
    RoomData() = default;
    explicit RoomData(const std::string& folder);

    const protoPB::RoomConfig* GetRoomCfg(protoPB::EGameType gameType) const;
    const protoPB::RoomConfig* GetRoomCfg(std::string_view sName) const;
    const protoPB::RoomConfig* GetRoomCfgByShowName(std::string_view showName) const;
    /// The highest game type comes first.
    const std::vector<protoPB::RoomConfig>& GetAllRoomCfg() const { return data; }

private:
    std::vector<protoPB::RoomConfig> data;
};
