/*
 * Sets an Animator's states and parameters, runs frames and checks which state it is in, what its
 * callbacks get and which pose it gives. A change of parameter takes effect in the frames that
 * follow, so the helpers run some before they look. The numbers rest on 60 frames a second and on
 * a state's first frame being at time 0.
 */
#include "engine/render/animator.h"

#include <gmock/gmock.h>

#include "engine/render/stage.h"
#include "support/engine_rig.h"

namespace engine {
namespace {

class AnimatorTest : public testing::Test, public EngineRig {
protected:
    Animator& animator = SceneRoot().AddChild("Actor").Add<Animator>();
};

TEST_F(AnimatorTest, IsInTheFirstStateThatApplies) {
    // The order decides: lunge must stand before walk, whose condition also holds whenever lunge's
    // do. idle has no condition and so catches the rest.
    animator.states = {{.name = "fall", .when = {{"IsDead"}}},
                       {.name = "lunge", .when = {{"IsMove"}, {"OpState", 12}}},
                       {.name = "walk", .when = {{"IsMove"}}},
                       {.name = "idle"}};
    const auto after = [&](const char* parameter, int value) {
        animator.SetInteger(parameter, value);
        RunFrames();
        return animator.StateName();
    };
    EXPECT_EQ(after("OpState", 12), "idle");
    EXPECT_EQ(after("IsMove", 1), "lunge");
    EXPECT_EQ(after("OpState", 0), "walk");
    EXPECT_EQ(after("IsDead", 1), "fall");
    EXPECT_EQ(after("IsDead", 0), "walk");
}

TEST_F(AnimatorTest, CallbacksSeeOneEntryAndATimeThatPassesOne) {
    int entries = 0;
    // Not a time that can occur, so that the 0 below proves the callback ran.
    float time = -1;
    animator.states = {{.duration = 0.5f,
                        .onEnter = [&](Object&) { ++entries; },
                        .onUpdate = [&](Object&, float normalized) { time = normalized; }}};
    RunFrames();
    EXPECT_EQ(time, 0);
    RunFrames(45);
    // 45 frames are 0.75 s, which is 1.5 times the duration of 0.5 s. The time runs on past 1
    // without a second entry.
    EXPECT_NEAR(time, 1.5f, 1e-3f);
    EXPECT_EQ(entries, 1);
}

TEST_F(AnimatorTest, ClipsLoopHoldAndBlend) {
    const auto model = ModelOf(R"(
        clip walk 1 loop {
            root turn x wave 40
        }
        clip fall 1 {
            root turn x keys 100 100 90
        })");
    const auto pitchAfter = [&](int frames) {
        RunFrames(frames);
        // A new pose for each call, so nothing of an earlier one is added in.
        PartPose root;
        animator.AddPose(*model, {&root, 1});
        return root.turn.x;
    };
    animator.states = {{.name = "fall", .when = {{"IsDead"}}}, {.name = "walk"}};
    animator.blendTime = 0.5f;
    // The first frame is at time 0, so 16 frames reach 0.25 s, the wave's crest. The first state
    // has nothing to blend from and shows in full.
    EXPECT_NEAR(pitchAfter(16), 40, 0.01f);
    // 105 frames after the start is 1.75 s, three quarters through the second loop, at the trough.
    EXPECT_NEAR(pitchAfter(90), -40, 0.01f);
    RunFrames(14);

    animator.SetBool("IsDead", true);
    // Fall is at 0.25 s, between its two keys of 100, and halfway through the blend of 0.5 s. Walk
    // runs on meanwhile: 119 + 16 frames make 2.25 s, its crest again.
    EXPECT_NEAR(pitchAfter(16), (40 + 100) / 2.0f, 0.01f);
    // Fall does not loop, so it holds its last key.
    EXPECT_NEAR(pitchAfter(200), 90, 0.01f);
}

}  // namespace
}  // namespace engine
