#pragma once

#include <string>

#include "engine/ui/text.h"

struct TimeUnit {
    /// "01:15", or "59" under a minute. Whole hours are dropped.
    static std::string FormatCount(int leftTime);
};

/// The match's countdown. It only shows the time; the server ends the match.
class TimeController : public engine::Component {
public:
    engine::Ref<engine::Object> timerUI;
    engine::Ref<engine::ui::Text> timerLab;

    /// Counts down from the current room's match time, if it has one. Call it after this component's Start,
    /// which hides the countdown.
    void TimerStart();
    void StartTick();
    /// The next tick shows 00.
    void TimerDone() { leftTime = 0; }
    void StopTick() { CancelTimer("TimeTick"); }

private:
    void Start() override { timerUI->SetActive(false); }
    void TimeTick();

    /// In seconds.
    int leftTime = 0;
    int passTime = 0;
};

/// The countdown to a revival.
class UIWaitRelive : public engine::Component {
public:
    engine::Ref<engine::ui::Text> timeTxt;

    /// Shows `t` - 1 at once. A countdown that is running starts over.
    void StartCount(int t);

private:
    void Counter();

    /// In seconds.
    int leftTime = 0;
};
