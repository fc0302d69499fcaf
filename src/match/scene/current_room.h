#pragma once

#include "data/global.h"

/// The room of the match that is being played, or of the last one. Null when there has been none.
inline const protoPB::RoomConfig* CurrentRoom() {
    const auto& match = Global::Instance().GameData;
    return match && match->RoomCfg ? &*match->RoomCfg : nullptr;
}
