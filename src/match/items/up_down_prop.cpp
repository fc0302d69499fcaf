/*
 * Lets a prop leap first if it fell from a bag, then moves it up and down without end.
 * FallFromRole must have been called before Start, where the routine checks the flag.
 */
#include "match/items/up_down_prop.h"

#include "engine/core/time.h"

namespace {

constexpr float kBobInterval = 0.1f;
/// Strokes per second of frame time.
constexpr float kBobSpeed = 9;

}  // namespace

engine::Routine UpDownProp::LandThenBob() {
    if (bFromRoleBag) FallAnime();
    while (bFromRoleBag) co_await engine::Seconds{kBobInterval};

    // Read after the leap, since FallScale moves the prop until then.
    bottomPosition = Self().Position();
    topPosition = bottomPosition + engine::kUp * yOffset;
    RepeatTimer("UpDownAnime", 1, kBobInterval, [this] { UpDownAnime(); });
}

void UpDownProp::UpDownAnime() {
    passTime += kBobSpeed * engine::DeltaTime();
    Self().SetPosition(isUp ? engine::Lerp(bottomPosition, topPosition, passTime)
                            : engine::Lerp(topPosition, bottomPosition, passTime));
    if (passTime < 1) return;
    isUp = !isUp;
    // The surplus over 1 is dropped, so each stroke starts exactly at its end point.
    passTime = 0;
}
