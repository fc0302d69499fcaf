#pragma once

#include <map>
#include <span>
#include <vector>

#include "engine/core/template.h"
#include "match/grid/tiled_node_state.h"

class BombBuffProp;

/// The live state of every cell. A cell id that the map does not have changes nothing and finds nothing.
class TiledMapManager : public engine::Component {
public:
    static constexpr float BuffPropHeightPos = 0.5f;

    /// Its children are the walls and crates, each with a TiledNode and its cell id in its name.
    engine::Ref<engine::Object> colliderNodeRoot;

    /// Call once the store has read this scene's layout.
    TiledMapManager& Init();

    TiledNodeState* GetNodeState(int gID);
    TiledNodeState* GetNodeState(int tX, int tY);

    /// Applies a blast to one cell, and returns whether the blast goes on past it.
    bool NodeEffect(int gID);
    bool NodeEffect(int tX, int tY);
    /// Sets off the bombs on these cells as one explosion of the match. A crate that one of its blasts breaks
    /// stops the others too, but not those of a later explosion, even in the same frame. A cell without a
    /// bomb is logged.
    void Explode(std::span<const int> bombCells);

    /// Null when the kind has no template or the map no such cell.
    BombBuffProp* SpawnBuffProp(protoPB::EBombBuff buffProp, int gID);
    void ClearNodeProps(int gID);

    Bomb* GetBomb(int gID);
    /// The bomb takes over its cell. Another bomb there is destroyed, as no blast could find it any more.
    void AddBomb(Bomb& bomb);
    /// Empties the cell, whatever occupied it.
    void RemoveBomb(int gID);

    void AddSkillNode(int gID, SkillSpawnNode& node);
    /// Destroys the occupant, if a skill built it.
    void RemoveSkillNode(int gID);

private:
    void LateUpdate() override;

    std::map<protoPB::EBombBuff, engine::Template> buffPropPrefabDict;
    std::map<int, TiledNodeState> nodeStateDict;
    /// Broken in this frame. A crate lingers on its cell until the frame ends, or until Explode is done.
    std::vector<engine::Ref<DestructibleNode>> brokenCrates;
};
