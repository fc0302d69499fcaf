/*
 * Checks rotations, blends, damping and Bezier splines against known values. Vectors are mostly
 * compared by distance and rotations by SameRotation, since different angles or quaternions can
 * stand for the same turn.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "engine/math/bezier_spline.h"
#include "engine/math/rotation.h"

namespace {

using namespace engine;

MATCHER_P3(IsNear, x, y, z, "") {
    *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, Vec3(x, y, z)) < 1e-3f;
}

TEST(MathTest, RotationsFollowTheLeftHandedAxes) {
    EXPECT_THAT(Yaw(90) * kForward, IsNear(1, 0, 0));
    EXPECT_THAT(Euler({90, 0, 0}) * kForward, IsNear(0, -1, 0));
    EXPECT_THAT(LookRotation({-2, 2, 0}) * kForward, IsNear(-0.7071, 0.7071, 0));
    EXPECT_TRUE(SameRotation(Yaw(-90), Yaw(270)));
    EXPECT_FALSE(SameRotation(Yaw(0), Yaw(1)));
    EXPECT_TRUE(SameRotation(Slerp(Yaw(170), Yaw(-170), 0.5f), Yaw(180)));

    for (const Vec3 angles : {Vec3(20, -130, 75), Vec3(90, 40, 10), Vec3(-90, 40, 10), Vec3(150, 10, 0)}) {
        // The angles may come back different, as at a pitch of 90 degrees, where yaw and roll turn
        // about the same axis; only the rotation has to match.
        EXPECT_TRUE(SameRotation(Euler(EulerAngles(Euler(angles))), Euler(angles))) << angles.x;
    }
}

TEST(MathTest, BlendsAreClampedAndSurviveDegenerateInput) {
    EXPECT_EQ(Lerp(0.3f, 1.2f, 7), 1.2f);
    EXPECT_EQ(Lerp(0.3f, 1.2f, NAN), 0.3f);
    // Length and direction blend apart: halfway between 2 and 4 is 3, which at 45 degrees gives 3
    // * 0.7071 = 2.1213 on both axes.
    EXPECT_THAT(Slerp(Vec3(2, 0, 0), Vec3(0, 4, 0), 0.5f), IsNear(2.1213, 2.1213, 0));
    EXPECT_THAT(Slerp(Vec3(0), Vec3(0, 4, 0), 0.5f), IsNear(0, 2, 0));
    // Opposite vectors leave the way round open, so only the length is checked.
    EXPECT_NEAR(glm::length(Slerp(kUp, -kUp, 0.5f)), 1, 1e-4);
}

TEST(MathTest, SmoothDampArrivesWithoutOvershootAtAnyFrameRate) {
    for (const float frame : {1 / 240.0f, 1 / 60.0f, 0.5f}) {
        Vec3 position{0};
        Vec3 velocity{0};
        for (int step = 0; step < static_cast<int>(2 / frame); ++step) {
            // `velocity` carries over from step to step, so it must not be reset inside the loop.
            position = SmoothDamp(position, {10, 0, 0}, velocity, 0.1f, frame);
            ASSERT_LE(position.x, 10);
        }
        EXPECT_THAT(position, IsNear(10, 0, 0));
    }
}

TEST(MathTest, SplineRunsThroughItsCurvesInTurn) {
    // Seven points make two cubic curves that share the fourth. At 0.25 the first is half done: x
    // = (3 * 4 + 4) / 8 = 2 and y = (3 * 4 + 3 * 4) / 8 = 3.
    const BezierSpline spline{{{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}, {4, 0, 1}, {4, 0, 2}, {4, 0, 3}}};
    EXPECT_THAT(spline.Point(0.25f), IsNear(2, 3, 0));
    EXPECT_THAT(spline.Direction(0.25f), IsNear(1, 0, 0));
    EXPECT_THAT(spline.Point(0.75f), IsNear(4, 0, 1.5));
    EXPECT_THAT(spline.Point(9), IsNear(4, 0, 3));
    EXPECT_THAT(BezierSpline().Point(0.5f), IsNear(0, 0, 0));
}

}  // namespace
