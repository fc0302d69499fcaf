#pragma once

#include "engine/core/object.h"

/// What a kind of match sets up when it begins.
class GameStartComp : public engine::Component {
public:
    virtual void Init() {}
};

/// Raises a wall.
class SoloStart : public GameStartComp {
public:
    engine::Ref<engine::Object> maigcWall;

    void Init() override { maigcWall->SetActive(true); }
};
