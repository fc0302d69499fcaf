#pragma once

#include <functional>

#include "engine/core/template.h"
#include "match/grid/tiled_node.h"

class GameScene;
class SingleScene;
class TiledMapManager;

/// In a match a bomb waits for the server's word. In the practice scene it keeps its own fuse.
class Bomb : public TiledNode {
public:
    static constexpr float posHeight = 0.5f;

    /// The fire on one cell. The duration of its particle system is its life.
    engine::Template effectPrefab;

    /// A copy of `prefab` at the centre of the cell, ready for Init or LocalInit.
    static Bomb& Place(const engine::Template& prefab, int gID);

    int GID() const { return gID; }

    /// `pw` is the length of each arm of the blast, in cells.
    Bomb& Init(int id, int pw);
    void Explosion(GameScene& scene);

    Bomb& LocalInit(int id, int pw, SingleScene& s);
    /// Also sets off the bombs that the blast reaches, and may leave pickups where crates stood.
    void LocalExplosion();

private:
    /// Applies the blast to a cell of the map, and returns whether the arm goes on.
    using CellStep = std::function<bool(int tx, int ty)>;

    void Burst(TiledMapManager& map);
    void DestroyEffect(const CellStep& step) const;
    bool NodeEffect(GameScene& scene, int tx, int ty) const;
    bool NodeEffect(int tx, int ty) const;
    void SpawnBombParticle(int tx, int ty) const;

    int gID = 0;
    int power = 0;
    engine::Ref<SingleScene> sgScene;
};
