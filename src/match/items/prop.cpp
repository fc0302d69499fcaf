/*
 * Animates props with named repeating timers. FallAnime stores both ends of the leap and starts
 * FlyScale, which hands over to FallScale at the top; the two share flyPassTime as their progress
 * from 0 to 1. The collider stays off until FallScale has finished, and bFromRoleBag is cleared at
 * that moment, which is what UpDownProp waits for.
 */
#include "match/items/prop.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"

namespace {

constexpr float kStepInterval = 0.1f;
constexpr float kLeapHeight = 10;
constexpr float kLeapGrowth = 1.5f;
/// Rises or falls per second of frame time.
constexpr float kLeapSpeed = 10;
constexpr float kPauseAtTop = 0.2f;

}  // namespace

void Prop::FallAnime() {
    Self().Require<engine::Collider>().SetEnabled(false);
    fromPosition = Self().Position();
    toPosition = fromPosition + engine::kUp * kLeapHeight;
    fromScale = Self().Local().scale;
    toScale = fromScale * kLeapGrowth;
    RepeatTimer("FlyScale", 0, kStepInterval, [this] { FlyScale(); });
}

void Prop::FlyScale() {
    Self().SetPosition(engine::Slerp(fromPosition, toPosition, flyPassTime));
    // With a frame time of 0.025 s a step adds 0.25, so the rise takes four steps.
    flyPassTime += kLeapSpeed * engine::DeltaTime();
    Self().SetLocalScale(engine::Slerp(fromScale, toScale, flyPassTime));
    if (flyPassTime < 1) return;
    CancelTimer("FlyScale");
    // The fall counts from 0 again, so its first step sets the prop exactly at toPosition.
    flyPassTime = 0;
    RepeatTimer("FallScale", kPauseAtTop, kStepInterval, [this] { FallScale(); });
}

void Prop::FallScale() {
    // The position lags the scale by a step, so the prop comes to rest somewhat above where it started.
    Self().SetPosition(engine::Lerp(toPosition, fromPosition, flyPassTime));
    flyPassTime += kLeapSpeed * engine::DeltaTime();
    Self().SetLocalScale(engine::Lerp(toScale, fromScale, flyPassTime));
    if (flyPassTime < 1) return;
    CancelTimer("FallScale");
    bFromRoleBag = false;
    Self().Require<engine::Collider>().SetEnabled(true);
}

void Gold::Start() {
    Init();
    // At 15 degrees every 0.1 s, a full turn takes 24 steps, or 2.4 s.
    RepeatTimer("Rotaion", 1, kStepInterval, [this] { Rotaion(); });
}

void Gold::Rotaion() {
    Self().SetRotation(engine::Yaw(rotationSpeed) * Self().Rotation());
}
