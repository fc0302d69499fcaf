#pragma once

#include "engine/core/object.h"
#include "match/scene/numbered_name.h"

/// Labels an object with a cell, without occupying it.
class TiledMapNode : public engine::Component {
public:
    int gID = 0;
    int x = 0;
    int y = 0;

    void Init(int id, int tiledX, int tiledY) {
        gID = id;
        x = tiledX;
        y = tiledY;
    }

private:
    void OnCreate() override { gID = NumberInName(Self().name).value_or(gID); }
};
