/*
 * Loads the active scene's map layout and converts between cell numbers, columns and rows, and
 * world positions, where x gives the column and z the row. Numbers run along the rows: with 20
 * columns, column 3 of row 2 is 2 * 20 + 3 = 43.
 */
#include "data/tiled_map_data.h"

#include <cmath>
#include <utility>

#include "data/global.h"
#include "data/table_file.h"
#include "engine/core/scene.h"

namespace {

/// False for not-a-number too.
bool FitsAnInt(float coordinate) {
    return std::abs(coordinate) < 0x1p31f;
}

}  // namespace

// The scene has to be active already, since its name picks the file. A failed read leaves an empty
// layout, where no column or row is in range.
void TiledMapData::SetCurTiledCfg() {
    const std::string path = Global::ConfigPath + engine::ActiveSceneName();
    curTiledCfg = ReadTable<protoPB::TiledMapCfgData>(path, "no map layout at " + path);
}

int TiledMapData::GetGID(int tx, int ty) const {
    // The sum is made in 64 bits, as ty times the width can pass int's range.
    const std::int64_t gID = tx + std::int64_t{ty} * curTiledCfg.tiledxcount();
    return std::in_range<int>(gID) ? static_cast<int>(gID) : kNoCell;
}

int TiledMapData::GetGID(engine::Vec3 position) const {
    if (!FitsAnInt(position.x) || !FitsAnInt(position.z)) return kNoCell;
    return GetGID(static_cast<int>(position.x), static_cast<int>(position.z));
}

engine::Vec2 TiledMapData::GetTiledXY(int gID) const {
    if (!HasPlace(gID)) return {0, 0};
    return {gID % curTiledCfg.tiledxcount(), gID / curTiledCfg.tiledxcount()};
}

engine::Vec3 TiledMapData::GetPosition(int x, int y) {
    // Half a cell is added to reach the centre: (3, 2) gives (3.5, 0, 2.5), which GetGID() cuts
    // back to 3 and 2.
    return {static_cast<float>(x) + 0.5f, 0, static_cast<float>(y) + 0.5f};
}

engine::Vec3 TiledMapData::GetPosition(int gID) const {
    if (!HasPlace(gID)) return {0, 0, 0};
    return GetPosition(gID % curTiledCfg.tiledxcount(), gID / curTiledCfg.tiledxcount());
}

bool TiledMapData::IsInRange(int tx, int ty) const {
    return tx >= 0 && tx < curTiledCfg.tiledxcount() && ty >= 0 && ty < curTiledCfg.tiledycount();
}

bool TiledMapData::IsInRange(int gID) const {
    // The column needs no test, being a remainder of the width. With 20 columns and 15 rows, 299
    // lies in row 14, the last one, and 300 fails.
    return HasPlace(gID) && gID / curTiledCfg.tiledxcount() < curTiledCfg.tiledycount();
}
