/*
 * Checks the order of work within a frame, and how timers and routines wait, end and fail. Probe A
 * journals what its timers and routines do, while each frame advances a simulated clock by a 60th
 * of a second. Hiding the probe ends its routines but leaves its timers running; destroying it
 * ends the timers too.
 */
#include "engine/core/probe.h"
#include "engine/core/time.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class SchedulerTest : public ProbeTest {
protected:
    // `probe` is spawned before this body runs, so its create, show and start are cleared away
    // here.
    SchedulerTest() {
        RunFrames();
        Heard();
    }

    Routine Nap() {
        probe.Note("naps");
        co_await Seconds{1};
        probe.Note("wakes");
    }

    Routine Day() {
        probe.Note("rises");
        co_await NextFrame{};
        co_await Nap();
        throw std::runtime_error("late for work");
    }

    Probe& probe = Spawn("A");
};

TEST_F(SchedulerTest, FrameRunsItsPhasesInOrder) {
    probe.notesSteps = true;
    probe.StartRoutine(Day());
    probe.StartTimer("Ring", 0, [&] { probe.Note("timer"); });
    // C is born while routines run, so it misses physics and update but still gets its start
    // before the late phase.
    probe.on["naps"] = [&] { Spawn("C").notesSteps = true; };
    Spawn("B").Self().Destroy();
    Heard();

    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("A physics", "B start", "A update", "A timer", "A naps", "C create",
                                     "C show", "C start", "A late", "C late", "B hide", "B destroy"));
}

TEST_F(SchedulerTest, TimersDoNotDriftRunWhileHiddenAndAreCancelledByName) {
    int ticks = 0;
    int others = 0;
    // 0.07 s is 4.2 frames: rounding each wait up to 5 would give 840 ticks in 4200 frames instead
    // of 1000. The 0.005 s timer has to ring several times a frame.
    probe.RepeatTimer("Tick", 0.07f, 0.07f, [&] { ++ticks; });
    probe.RepeatTimer("Tick", 0.005f, 0.005f, [&] { ++ticks; });
    probe.RepeatTimer("Other", 1, 1, [&] { ++others; });
    probe.Self().SetActive(false);

    RunFrames(70 * 60);
    EXPECT_EQ(ticks, 1000 + 14000);
    probe.CancelTimer("Tick");
    RunFrames(60);
    EXPECT_EQ(ticks, 15000);
    EXPECT_EQ(others, 71);

    probe.Self().Destroy();
    RunFrames(120);
    EXPECT_EQ(others, 71);
}

TEST_F(SchedulerTest, TimerMayReplaceItself) {
    int rings = 0;
    std::function<void()> ring = [&] {
        ++rings;
        probe.CancelTimer("Ring");
        // The replacement is due at once but waits for the next frame, or this frame would never
        // end.
        probe.RepeatTimer("Ring", 0, 1, ring);
    };
    probe.RepeatTimer("Ring", 0, 1, ring);
    RunFrames(3);
    EXPECT_EQ(rings, 3);
}

TEST_F(SchedulerTest, RoutineStartsAtOnceAndWaitsForFramesSecondsAndOtherRoutines) {
    probe.StartTimer("Alarm", 0, [&] { probe.StartRoutine(Day()); });
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("A rises"));
    // The nap begins in the first of these 60 frames, so its second is up one frame later.
    RunFrames(60);
    EXPECT_THAT(Heard(), ElementsAre("A naps"));
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("A wakes"));
    RunFrames();
    EXPECT_THAT(Errors(), ElementsAre("late for work"));
}

TEST_F(SchedulerTest, HidingEndsARoutineForGoodEvenFromInside) {
    probe.on["naps"] = [&] {
        probe.Self().SetActive(false);
        // A hidden object runs no new routine: otherwise a second "A rises" would be in the
        // journal.
        probe.StartRoutine(Day());
        probe.Self().SetActive(true);
    };
    probe.StartRoutine(Day());
    RunSeconds(3);
    EXPECT_THAT(Heard(), ElementsAre("A rises", "A naps", "A hide", "A show"));
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
