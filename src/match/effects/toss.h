#pragma once

#include <optional>

#include "engine/math/vector.h"

/// The flight of a thrown thing: quickly up to a turning point, then more slowly down onto its goal.
class Toss {
public:
    /// Seconds between steps. Each step advances by one frame's duration, not by this.
    static constexpr float kStepInterval = 0.05f;

    Toss() = default;
    Toss(engine::Vec3 from, engine::Vec3 toward);

    /// The next position on the way to `goal`, which may move. None once the step before has arrived.
    std::optional<engine::Vec3> Step(engine::Vec3 goal);

private:
    float flyPassTime1 = 0;
    float flyPassTime2 = 0;
    engine::Vec3 src{0};
    engine::Vec3 des1{0};
};
