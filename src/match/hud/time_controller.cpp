/*
 * Runs two countdowns that tick once a second and share FormatCount. The match countdown shows its
 * value and then lowers it, while the revival countdown lowers it first.
 */
#include "match/hud/time_controller.h"

#include <fmt/core.h>

#include "match/scene/current_room.h"

std::string TimeUnit::FormatCount(int leftTime) {
    // 3675 seconds are 61 minutes, which wrap to 1, and 15 seconds remain, so the text is "01:15".
    const int minutes = leftTime / 60 % 60;
    const int seconds = leftTime % 60;
    return minutes >= 1 ? fmt::format("{:02}:{:02}", minutes, seconds) : fmt::format("{:02}", seconds);
}

void TimeController::TimerStart() {
    const protoPB::RoomConfig* room = CurrentRoom();
    if (!room || room->gametime() <= 0) return;
    passTime = 0;
    timerUI->SetActive(true);
    leftTime = room->gametime();
    StartTick();
}

void TimeController::StartTick() {
    RepeatTimer("TimeTick", 0, 1, [this] { TimeTick(); });
}

void TimeController::TimeTick() {
    // From 2 the ticks show 02, 01 and 00. The last one leaves -1, which stops the timer a tick
    // later.
    if (leftTime < 0) return StopTick();
    timerLab->text = TimeUnit::FormatCount(leftTime--);
}

void UIWaitRelive::StartCount(int t) {
    Self().SetActive(true);
    leftTime = t;
    CancelTimer("Counter");
    RepeatTimer("Counter", 0, 1, [this] { Counter(); });
}

void UIWaitRelive::Counter() {
    timeTxt->text = TimeUnit::FormatCount(--leftTime);
    // From 3 the ticks reach 2, 1 and 0, and the panel hides in the same call that reaches 0.
    if (leftTime > 0) return;
    CancelTimer("Counter");
    Self().SetActive(false);
}
