#pragma once

#include "match/characters/target.h"

/// A crafting material that the server put on the map.
class PropMaterial : public Target {
public:
    protoPB::EPropMaterial Type = protoPB::MaterialNone;
    int Count = 0;

private:
    void OnCreate() override {
        TargetInit();
        isTarget = true;
    }
};
