#pragma once

#include "data/global.h"

/// The geometry of the map that is being played.
inline TiledMapData& Grid() {
    return Global::Instance().TiledMapComp;
}

/// A cell id cannot tell this: beside the map it wraps to the next row, and just short of zero it rounds up.
/// False for not-a-number too.
inline bool IsOnMap(engine::Vec3 position) {
    const protoPB::TiledMapCfgData& map = Grid().CurTiledCfg();
    return position.x >= 0 && position.x < static_cast<float>(map.tiledxcount()) && position.z >= 0 &&
           position.z < static_cast<float>(map.tiledycount());
}
