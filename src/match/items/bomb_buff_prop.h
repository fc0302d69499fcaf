#pragma once

#include "data/template_keys.h"
#include "engine/core/object.h"
#include "match/effects/toss.h"

/// A pickup on a cell. Touching it only asks the server; the grid removes it when the server agrees.
class BombBuffProp : public engine::Component, public BuffKey {
public:
    protoPB::EBombBuff BuffType = protoPB::BBNone;

    protoPB::EBombBuff GetBuffType() const override { return BuffType; }

    BombBuffProp& Init(int id);
    /// Flies from where a character died to the prop's own cell. Both are cell centres on the ground.
    void DropOut(engine::Vec3 s, engine::Vec3 d);

private:
    void OnTriggerEnter(engine::Object& other) override;
    void FlyAnime();
    void RequestPickBuffProp() const;

    int gID = 0;
    Toss toss;
    engine::Vec3 des2{0};
};
