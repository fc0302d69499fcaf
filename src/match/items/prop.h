#pragma once

#include "match/characters/target.h"

/// A prop that the server put on the map. Its object carries a collider.
class Prop : public Target {
public:
    protoPB::EPropType PropType = protoPB::PropNone;
    int Count = 0;

    void Init() { TargetInit(); }
    void FallFromRole() { bFromRoleBag = true; }
    /// Leaps up, swelling, and falls back. The prop cannot be touched meanwhile.
    void FallAnime();

protected:
    /// From FallFromRole() to the end of the leap.
    bool bFromRoleBag = false;

private:
    void FlyScale();
    void FallScale();

    engine::Vec3 fromPosition{0};
    engine::Vec3 toPosition{0};
    engine::Vec3 fromScale{1};
    engine::Vec3 toScale{1};
    float flyPassTime = 0;
};

/// Lies still.
class PropStatic : public Prop {
private:
    void OnCreate() override { Init(); }
};

/// Spins on the spot.
class Gold : public Prop {
public:
    /// Degrees a step.
    float rotationSpeed = 15;

private:
    void Start() override;
    void Rotaion();
};
