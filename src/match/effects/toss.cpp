/*
 * Moves a thrown thing in two straight legs, first to a turning point and then to the goal given
 * with each step.
 */
#include "match/effects/toss.h"

#include "engine/core/time.h"

namespace {

constexpr float kTurningPointShare = 0.3f;
constexpr float kTurningPointRise = 3;
/// Legs per second of frame time.
constexpr float kRiseSpeed = 10;
constexpr float kFallSpeed = 5;

}  // namespace

// From (0, 0, 0) toward (10, 0, 0) the turning point is (3, 3, 0).
Toss::Toss(engine::Vec3 from, engine::Vec3 toward)
    : src(from), des1(engine::Lerp(from, toward, kTurningPointShare) + engine::kUp * kTurningPointRise) {}

std::optional<engine::Vec3> Toss::Step(engine::Vec3 goal) {
    if (flyPassTime1 < 1) {
        flyPassTime1 += kRiseSpeed * engine::DeltaTime();
        return engine::Lerp(src, des1, flyPassTime1);
    }
    if (flyPassTime2 < 1) {
        flyPassTime2 += kFallSpeed * engine::DeltaTime();
        return engine::Lerp(des1, goal, flyPassTime2);
    }
    return std::nullopt;
}
