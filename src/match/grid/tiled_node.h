#pragma once

#include "engine/core/object.h"
#include "proto/protoPB.pb.h"

/// Something that occupies one cell. On its own it is a wall.
class TiledNode : public engine::Component {
public:
    /// Decides what a blast does at the cell.
    protoPB::ETiledNodeType NodeType = protoPB::TNTEmpty;
};

/// A crate.
class DestructibleNode : public TiledNode {
public:
    void Destroy() { Self().Destroy(); }
};

/// What a character's skill has built on a cell.
class SkillSpawnNode : public TiledNode {
public:
    void Destroy() { Self().Destroy(); }
};
