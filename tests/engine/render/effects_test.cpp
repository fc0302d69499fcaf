/*
 * Counts and inspects particles and trail samples after given stretches of simulated time. The
 * fixture's system is already in the scene when a test sets its emitters, and starts by itself as
 * frames run. CountAfter moves time on and returns how many particles live, so consecutive calls
 * in a test add up.
 */
#include <gmock/gmock.h>

#include "engine/render/particle_system.h"
#include "engine/render/trail.h"
#include "support/engine_rig.h"

namespace engine {
namespace {

class EffectsTest : public testing::Test, public EngineRig {
protected:
    std::size_t CountAfter(float seconds) {
        RunSeconds(seconds);
        return system.Particles().size();
    }

    Object& object = SceneRoot().AddChild("Effect");
    ParticleSystem& system = object.Add<ParticleSystem>();
};

TEST_F(EffectsTest, BurstsAndFlowsLastOnePlay) {
    system.emitters = {{.burst = 5, .lifetime = 3}, {.delay = 0.5f, .rate = 20, .lifetime = 3}};
    EXPECT_EQ(CountAfter(0.4f), 5U);
    system.Play();
    // Five from the burst and ten from the flow: 20 a second from 0.5 s until the play ends at 1
    // s. The five of the earlier play would still be alive at this age, so Play must have cleared
    // them.
    EXPECT_EQ(CountAfter(2), 15U);
    EXPECT_FALSE(system.IsPlaying());
    // Four seconds in, even the last particle, born at about 1 s, has outlived its 3 s.
    EXPECT_EQ(CountAfter(2), 0U);
    system.Play();
    EXPECT_EQ(CountAfter(0.1f), 5U);
}

TEST_F(EffectsTest, ALoopBurstsAgainUpToTheLimitAndHidingClearsIt) {
    system.emitters = {{.burst = 4, .lifetime = 99}};
    system.loop = true;
    system.maxParticles = 10;
    // Bursts at 0 s and 1 s. With a lifetime of 99 none dies during the test.
    EXPECT_EQ(CountAfter(1.5f), 8U);
    // Five bursts would make 20, so the limit of 10 cuts them short.
    EXPECT_EQ(CountAfter(3), 10U);
    object.SetActive(false);
    EXPECT_THAT(ParticleSystem::AllShown(), testing::IsEmpty());
    object.SetActive(true);
    // Shown again, it starts afresh with one burst instead of going on with the old ten.
    EXPECT_EQ(CountAfter(0.5f), 4U);
}

TEST_F(EffectsTest, PlayReachesSystemsBelow) {
    Object& child = object.AddChild("Child");
    // Hidden while the system is added, so that playOnShow is already off when it is first shown.
    child.SetActive(false);
    auto& inner = child.Add<ParticleSystem>();
    inner.playOnShow = false;
    child.SetActive(true);
    EXPECT_FALSE(inner.IsPlaying());
    system.Play();
    EXPECT_TRUE(inner.IsPlaying());
}

TEST_F(EffectsTest, ParticlesStayAboveThePlaneAndCanBeKilled) {
    Object& ground = SceneRoot().AddChild("Ground");
    ground.SetPosition({0, -1, 0});
    system.emitters = {{.burst = 8, .lifetime = 9, .speed = 3, .gravity = 10}};
    system.collides = true;
    system.collisionPlane = ground;
    ASSERT_EQ(CountAfter(4), 8U);
    // Gravity would have carried them far below in 4 s without the plane.
    for (const Particle& particle : system.Particles()) EXPECT_NEAR(particle.position.y, -1, 0.05f);

    // Particles() gives access to the live ones, and the next update removes one whose time is up.
    // The others have nearly 5 s left.
    system.Particles()[3].remainingLifetime = -1;
    EXPECT_EQ(CountAfter(0.1f), 7U);
}

TEST_F(EffectsTest, OnlyFollowingParticlesMoveWithTheObject) {
    system.emitters = {{.burst = 1}, {.burst = 1, .follow = true}};
    // Set before the first frame, in which both bursts happen, so both particles are born at x =
    // 1.
    object.SetPosition({1, 0, 0});
    RunFrames();
    object.SetPosition({5, 0, 0});
    RunFrames(2);
    EXPECT_EQ(system.Particles()[0].position.x, 1);
    EXPECT_EQ(system.Particles()[1].position.x, 5);
}

TEST_F(EffectsTest, ATrailBreaksBetweenStrokesAndFadesAway) {
    auto& trail = object.Add<Trail>();
    for (const bool emit : {true, true, false, true}) {
        trail.emit = emit;
        RunFrames();
    }
    const auto joined = [](bool value) { return testing::Field(&Trail::Sample::joined, value); };
    // The frame without emission adds no sample, so four frames leave three. The one after the gap
    // is not joined, or the trail would bridge the two strokes.
    EXPECT_THAT(trail.Samples(), testing::ElementsAre(joined(false), joined(true), joined(false)));
    trail.emit = false;
    RunSeconds(0.3f);
    EXPECT_THAT(trail.Samples(), testing::IsEmpty());
}

}  // namespace
}  // namespace engine
