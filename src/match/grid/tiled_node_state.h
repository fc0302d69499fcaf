#pragma once

#include <vector>

#include "match/grid/bomb.h"

/// What is on one cell right now.
struct TiledNodeState {
    int GID = 0;
    /// The occupant. A destroyed one lingers until the frame ends.
    engine::Ref<TiledNode> TNode;
    /// The pickups lying here, oldest first.
    std::vector<engine::Ref<engine::Object>> BuffProps;

    protoPB::ETiledNodeType NodeType() const { return TNode ? TNode->NodeType : protoPB::TNTEmpty; }
    void SetNodeType(protoPB::ETiledNodeType type) {
        if (TNode) TNode->NodeType = type;
    }

    /// Each is null unless the occupant is of that kind.
    DestructibleNode* DNode() const { return dynamic_cast<DestructibleNode*>(TNode.Get()); }
    Bomb* BombNode() const { return dynamic_cast<Bomb*>(TNode.Get()); }
    SkillSpawnNode* SkillNode() const { return dynamic_cast<SkillSpawnNode*>(TNode.Get()); }

    void SetBombNode(Bomb& bomb) { TNode = bomb; }
    void SetSkillNode(SkillSpawnNode& node) { TNode = node; }
};
