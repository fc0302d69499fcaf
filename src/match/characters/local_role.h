#pragma once

#include "engine/core/template.h"
#include "match/characters/direction.h"

namespace engine {
class Animator;
}
namespace protoPB {
class PawnCfgData;
}
class SingleScene;

/// The offline character. Nothing stops it, not even the edge of the map. Before Init it only turns.
class LocalRole : public engine::Component {
public:
    engine::Template BombPrefab;

    /// Puts it on cell 0 with the starting values of RTHuman.
    LocalRole& Init(SingleScene& scene);
    void Move(EDirection drt);
    /// Any number of bombs, but one to a cell, and none off the map.
    void DropBomb();
    int GetGID() const;

private:
    void Update() override;

    engine::Ref<engine::Object> defaultMesh;
    engine::Ref<engine::Animator> ani;
    engine::Vec3 curVelocity{0};
    engine::Ref<SingleScene> gScene;
    const protoPB::PawnCfgData* pawnCfgRef = nullptr;
    int power = 0;
    int dropCount = 0;
    float speed = 0;
};
