#pragma once

#include "match/items/prop.h"

/// Bobs above its place, after the leap of a prop that fell from a bag.
class UpDownProp : public Prop {
private:
    static constexpr float yOffset = 3;

    void OnCreate() override { Init(); }
    void Start() override { StartRoutine(LandThenBob()); }
    engine::Routine LandThenBob();
    void UpDownAnime();

    engine::Vec3 topPosition{0};
    engine::Vec3 bottomPosition{0};
    bool isUp = true;
    float passTime = 0;
};
