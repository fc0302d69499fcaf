#pragma once

#include "data/global.h"

/// The geometry of the map that is being played.
inline TiledMapData& Grid() {
    return Global::Instance().TiledMapComp;
}
