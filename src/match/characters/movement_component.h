#pragma once

#include "engine/core/object.h"

class Pawn;

/// Moves a pawn by the velocity and the goal that the server reports.
class MovementComponent : public engine::Component {
public:
    void Init(Pawn& pawn, float speed, engine::Vec3 initPos);
    void StopMoveImmediately(engine::Vec3 lastPos);
    /// A pawn that is moving is put on `lastPos` by its next step.
    void StopMove(engine::Vec3 lastPos);
    /// `serPos` is where the server has the pawn now.
    void UpdateMoveData(engine::Vec3 newVelocity, engine::Vec3 serPos, engine::Vec3 target);

private:
    /// The goal counts as reached within this many steps.
    static constexpr float offsetMultiple = 3;

    void Update() override;
    float DistanceTo(engine::Vec3 point) const;
    float ArrivalRange() const;

    engine::Ref<Pawn> owner;
    float maxSpeed = 0;
    engine::Vec3 velocity{0};
    bool bSmoothToTarget = false;
    bool bMove = false;
    engine::Vec3 curSerPoint{0};
    engine::Vec3 targetPos{0};
};
