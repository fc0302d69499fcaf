#pragma once

#include <functional>

#include "engine/core/template.h"
#include "match/grid/tiled_node.h"

class TiledMapManager;

/// Lies on one cell until it explodes, and then burns along the cell's row and column. Each scene takes one
/// of two paths: in a match a bomb waits for the server's word, and in the practice scene it keeps its own
/// fuse. A bomb knows which of the two it was made for and takes no other; the map to burn is handed to each
/// step.
class Bomb : public TiledNode {
public:
    static constexpr float posHeight = 0.5f;

    /// The fire on one cell. The duration of its particle system is its life.
    engine::Template effectPrefab;

    /// A copy of `prefab` at the centre of the cell, ready for Init or LocalInit.
    static Bomb& Place(const engine::Template& prefab, int gID);

    int GID() const { return gID; }

    // A match's bomb.

    /// `pw` is the length of each arm of the blast, in cells.
    Bomb& Init(int id, int pw);
    /// The blast breaks crates; whom it traps and what it leaves, the server says. A practice bomb is left
    /// alone, with an error line.
    void Explosion(TiledMapManager& map);

    // A practice bomb.

    /// Init, and a fuse that ends in LocalExplosion on `map`.
    Bomb& LocalInit(int id, int pw, TiledMapManager& map);
    /// Also sets off the bombs that the blast reaches, and may leave pickups where crates stood. A match's
    /// bomb is left alone, with an error line.
    void LocalExplosion(TiledMapManager& map);

private:
    enum class Fuse { ServerWord, Own };

    /// Logs an error when the bomb was made for the other path.
    bool GoesBy(Fuse path) const;

    /// Applies the blast to a cell of the map, and returns whether the arm goes on.
    using CellStep = std::function<bool(int tx, int ty)>;

    void Burst(TiledMapManager& map);
    void DestroyEffect(const CellStep& step) const;
    bool NodeEffect(TiledMapManager& map, int tx, int ty) const;
    bool LocalNodeEffect(TiledMapManager& map, int tx, int ty) const;
    void SpawnBombParticle(int tx, int ty) const;

    int gID = 0;
    int power = 0;
    Fuse fuse = Fuse::ServerWord;
};
