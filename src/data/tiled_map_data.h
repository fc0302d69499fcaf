#pragma once

#include "engine/math/vector.h"
#include "proto/protoPB.pb.h"

/// The grid of the current map: cell coordinates, cell ids and world positions. A cell is one world unit
/// square, and the grid's y runs along the world's z.
class TiledMapData {
public:
    /// The id of no cell.
    static constexpr int kNoCell = -1;

    /// Reads the layout that is named like the active scene. Without one, the grid has no cells.
    void SetCurTiledCfg();
    const protoPB::TiledMapCfgData& CurTiledCfg() const { return curTiledCfg; }

    /// Not checked against the grid. A result too large for an id is kNoCell.
    int GetGID(int tx, int ty) const;
    /// Truncates x and z toward zero. A position that is not finite, or absurdly far, gives kNoCell.
    int GetGID(engine::Vec3 position) const;
    /// (0, 0) for a negative id or a grid without cells.
    engine::Vec2 GetTiledXY(int gID) const;

    /// The centre of a cell.
    static engine::Vec3 GetPosition(int x, int y);
    /// The world's origin for a negative id or a grid without cells.
    engine::Vec3 GetPosition(int gID) const;

    bool IsInRange(int tx, int ty) const;
    /// Whether the id names a cell of this grid: the check for an id that came from the wire.
    bool IsInRange(int gID) const;

private:
    bool HasPlace(int gID) const { return gID >= 0 && curTiledCfg.tiledxcount() > 0; }

    protoPB::TiledMapCfgData curTiledCfg;
};
