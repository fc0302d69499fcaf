/*
 * Checks how characters walk on the grid and how a remote copy follows the reports of its player.
 * Ann is the local character: keys or Move set her direction, and TakeMoves collects her reports
 * and empties the list. Bo is the copy, fed by BoMoves or by Ann's own reports sent back. An
 * ordinary frame at speed 3 covers 0.05, from which the expected places follow. A report's y is
 * the world's z.
 */
#include <cmath>
#include <random>
#include <set>

#include "engine/core/time.h"
#include "match/arena_test.h"

namespace {

using engine::Key;
using engine::Vec3;
using testing::IsEmpty;
using testing::SizeIs;
using enum EDirection;

class MovementTest : public ArenaTest {
protected:
    // The direction stays set when this returns, so Ann walks on through later frames until
    // another Move.
    void Walk(EDirection drt, float seconds) {
        RoleOf(kAnn).Move(drt);
        RunSeconds(seconds);
    }

    // Reads the animator's flag and not the position, so a character walking on the spot counts.
    static bool IsWalking(int player) {
        return RoleOf(player).defaultMesh->Require<engine::Animator>().GetBool("IsMove");
    }

    /// From a character's centre to the nearest wall, crate or edge of the map, worked out from the grid
    /// alone.
    static float RoomAround(int player) {
        // Looks at the nine cells around the centre and takes the closest point of any that is
        // blocked or outside. A centre inside a blocked cell gives 0, and the result is capped at
        // 1. At z 0.95, below a wall that begins at 1, it is 0.05.
        const glm::vec2 at(Where(player).x, Where(player).z);
        float room = 1;
        for (int i = 0; i < 9; ++i) {
            const glm::vec2 corner = glm::floor(at) + glm::vec2(i % 3 - 1, i / 3 - 1);
            const glm::ivec2 cell(corner);
            if (Grid().IsInRange(cell.x, cell.y) && !Map().GetNodeState(cell.x, cell.y)->TNode) continue;
            room = std::min(room, glm::distance(at, glm::clamp(at, corner, corner + 1.0f)));
        }
        return room;
    }

    /// Sends Ann's reports back as Bo's, so that Bo is another client's view of her. Runs one frame.
    void MirrorAnn() {
        // These reports are from before the coming frame, so Bo trails Ann a little.
        const auto moves = TakeMoves();
        server.SendTogether([&] {
            for (const auto& move : moves) server.SendOperation(kBo, protoPB::Move, move);
        });
    }

    // 49 cells less nine walls and two crates leave 38 free ones, the number the random walk has
    // to visit.
    const std::vector<std::string> pillars{".......", ".#.#.#.", "...x...", ".#.#.#.",
                                           ".......", ".#.#x#.", "......."};
};

TEST_F(MovementTest, AKeyMovesAtOnceAndReportsAreSparing) {
    Begin({});
    RunSeconds(0.5f);
    const auto atStart = TakeMoves();
    ASSERT_THAT(atStart, SizeIs(1));
    EXPECT_EQ(atStart[0].direction(), 0);

    KeyDown(Key::Up);
    EXPECT_THAT(Where(kAnn), IsAt(1.5f, 0, 1.55f));
    const auto turn = TakeMoves();
    ASSERT_THAT(turn, SizeIs(1));
    EXPECT_EQ(turn[0].ShortDebugString(), "Direction: 1 Speed: 3 X: 1.5 Y: 1.55");
    RunFrames(60);
    EXPECT_THAT(TakeMoves(), SizeIs(10));

    RunSeconds(2);
    // The border is at 10, and the body stops 0.4 before it. The last report carries exactly this
    // place, which lets a copy end there too.
    EXPECT_THAT(Where(kAnn), IsAt(1.5f, 0, 9.6f));
    EXPECT_EQ(TakeMoves().back().y(), Where(kAnn).z);
    RunSeconds(1);
    EXPECT_THAT(TakeMoves(), IsEmpty()) << "while pushing against the border";

    KeyUp(Key::Up);
    RunSeconds(1);
    EXPECT_THAT(TakeMoves(), SizeIs(1));
    EXPECT_FALSE(IsWalking(kAnn));
}

TEST_F(MovementTest, NoWalkEndsInAWall) {
    Begin({.map = pillars, .annCell = 0, .boCell = 0});
    // A fixed seed gives the same walk on each run. Adding or removing a call to random shifts
    // everything after it, and with it the cells visited.
    std::mt19937 random(7);
    float least = 1;
    std::set<int> visited;
    // At speed 50 an ordinary frame covers 0.83 of a cell, so checking just the end of a step
    // could miss a wall on the way.
    for (const float speed : {3.0f, 6.0f, 8.0f, 50.0f}) {
        RoleOf(kAnn).GetMoveComp().SetSpeed(speed);
        for (int frame = 0; frame < 2500; ++frame) {
            if (random() % 6 == 0) RoleOf(kAnn).Move(static_cast<EDirection>(random() % 5));
            for (const auto& move : TakeMoves()) RoleOf(kBo).ProxyMove(move);
            RunFrame(random() % 5 == 0 ? engine::kLongestFrame : kFrame);

            ASSERT_GT(RoomAround(kBo), 0) << "Ann's copy, at speed " << speed << " in frame " << frame;
            least = std::min(least, RoomAround(kAnn));
            visited.insert(RoleOf(kAnn).GetGID());
        }
    }
    EXPECT_GT(least, 0.24f) << "a body is about that wide";
    EXPECT_THAT(visited, SizeIs(38)) << "every free cell";
}

TEST_F(MovementTest, ACorridorTakesAnyoneWhoseCentreIsInLineWithIt) {
    Begin({.map = pillars, .annCell = 0, .boCell = 6});
    // Both values lie 0.02 inside the corridor from 2 to 3. In 0.35 seconds speed 3 gives 1.05,
    // from 0.5 to 1.55, so getting round the corner must cost no speed.
    for (const float x : {2.02f, 2.98f}) {
        RoleOf(kAnn).Self().SetPosition({x, 0, 0.5f});
        Walk(Up, 0.35f);
        EXPECT_NEAR(Where(kAnn).z, 1.55f, 0.01f) << "at full speed";
        EXPECT_GT(RoomAround(kAnn), 0.37f);
    }
}

TEST_F(MovementTest, TurningTowardABrushedWallIsBlocked) {
    Begin({.map = pillars, .annCell = 0, .boCell = 6});
    RoleOf(kAnn).Self().SetPosition({1.5f, 0, 0.95f});
    Walk(Up, 1);
    EXPECT_THAT(Where(kAnn), IsAt(1.5f, 0, 0.95f));
}

TEST_F(MovementTest, ABombCanBeLeftEveryWayButNotReturnedTo) {
    Begin({.annCell = 33});
    Drop(kAnn, 33);
    for (const auto& [away, back] : {std::pair{Up, Down}, {Down, Up}, {Left, Right}, {Right, Left}}) {
        // Starts at the far edge of the bomb's cell, so that Ann has to cross it: upwards from
        // 3.01 by 1.05 to 4.06, just outside.
        RoleOf(kAnn).Self().SetPosition(Vec3(3.5f, 0, 3.5f) - Heading(away) * 0.49f);
        Walk(away, 0.35f);
        const int outside = RoleOf(kAnn).GetGID();
        EXPECT_NE(outside, 33);
        Walk(back, 1);
        EXPECT_EQ(RoleOf(kAnn).GetGID(), outside);
    }
}

TEST_F(MovementTest, ACopyGlidesAlongAndEndsWhereItsPlayerDid) {
    Begin({.map = pillars, .annCell = 0, .boCell = 0});
    // Into a corridor off its middle, a brief stop, then on around two more corners.
    const std::pair<EDirection, int> route[] = {{Right, 32}, {Up, 45},   {Stop, 3}, {Up, 35},
                                                {Right, 40}, {Down, 30}, {Stop, 20}};
    for (const auto& [drt, frames] : route) {
        RoleOf(kAnn).Move(drt);
        for (int frame = 0; frame < frames; ++frame) {
            const Vec3 before = Where(kBo);
            MirrorAnn();
            // The copy may hurry, by less than two and a half steps a frame, but not jump. The
            // last 20 frames let it reach Ann's exact place.
            EXPECT_LT(glm::distance(before, Where(kBo)), 0.125f) << "a plain step is 0.05";
            EXPECT_LT(glm::distance(Where(kAnn), Where(kBo)), 0.25f);
        }
    }
    EXPECT_EQ(Where(kBo), Where(kAnn));
    EXPECT_FALSE(IsWalking(kBo));
}

TEST_F(MovementTest, ACopyCatchesUpOnlyWhenFarOff) {
    Begin({.boCell = 0});
    BoMoves(Up, 0.5f, 0.5f);
    RunFrames(2);
    BoMoves(Up, 3.5f, 0.6f);
    RunFrames(10);
    EXPECT_EQ(Where(kBo).x, 0.5f);

    // 8 to the side is far off, where 3 was not. The copy changes column once its own walk reaches
    // z 2, which at 0.05 a frame from 0.5 falls within the last 15 frames.
    BoMoves(Up, 8.5f, 2);
    RunFrames(8);
    EXPECT_EQ(Where(kBo).x, 0.5f) << "until it draws level";
    RunFrames(15);
    EXPECT_EQ(Where(kBo).x, 8.5f);
}

TEST_F(MovementTest, AReportInLineWithACatchUpLetsItEndWhereItWasGoing) {
    Begin({});
    BoMoves(Up, 7.5f, 8);
    RunFrames(12);
    BoMoves(Up, 7.5f, 8.6f);
    RunFrames(10);
    EXPECT_EQ(Where(kBo).x, 5.5f);
    ASSERT_TRUE(RunUntil([] { return Where(kBo).z >= 8; }, 2));
    EXPECT_EQ(Where(kBo).x, 7.5f) << "at the first report's place, before the second one's";
}

TEST_F(MovementTest, ACopyThatWalksOnAfterAStopCatchesUpOnlyIfItsGlideWasCutShort) {
    Begin({.boCell = 0});
    BoMoves(Up, 0.5f, 0.5f);
    BoMoves(Stop, 1.5f, 0.5f);
    // The glide to 1.5 has had no time to finish, so the copy makes up the rest while walking.
    // Below, 0.3 seconds let the glide end, and a gap of 3 is then left alone.
    BoMoves(Up, 1.5f, 0.55f);
    RunFrames(10);
    EXPECT_EQ(Where(kBo).x, 1.5f);

    BoMoves(Stop, 1.5f, 1);
    RunSeconds(0.3f);
    BoMoves(Up, 4.5f, 1);
    RunFrames(10);
    EXPECT_EQ(Where(kBo).x, 1.5f);
}

TEST_F(MovementTest, ReportsThatAnEventHurriesAlongAreTakenOneByOne) {
    Begin({});
    server.SendTogether([&] {
        BoMoves(Up, 5.5f, 5.5f);
        BoMoves(Up, 8.5f, 6);
        // Forces the waiting reports through. If the last one alone counted, it would be the one
        // that turns the copy, with x 8.5.
        Event<protoPB::GEDestroyPropTrg>(protoPB::Evt_DestroyPropTrg, "");
    });
    RunFrames(20);
    EXPECT_EQ(Where(kBo).x, 5.5f) << "the second report does not turn the copy, so it does not catch up";
}

TEST_F(MovementTest, ACopyIsNotHeldUpByABombThatItsPlayerGotPast) {
    Begin({.boCell = 50});
    BoMoves(Right, 0.5f, 5.5f);
    RunFrames(4);
    Drop(kBo, 51);
    RunSeconds(0.6f);
    EXPECT_GT(Where(kBo).x, 2.3f) << "Bo's own, dropped a little ahead of the copy";

    Drop(kAnn, 53);
    RunSeconds(0.5f);
    EXPECT_THAT(Where(kBo), IsAt(2.6f, 0, 5.5f));
    // This place is inside the bomb's cell, which shows that the player got through, so the copy
    // may pass as well.
    BoMoves(Right, 3.4f, 5.5f);
    RunSeconds(1);
    EXPECT_GT(Where(kBo).x, 5);
}

TEST_F(MovementTest, OldReportsDoNotPullACopyBackFromATrapARevivalOrAJump) {
    Begin({.type = protoPB::GTTeam, .boType = protoPB::RTThor});
    BoMoves(Right, 5.5f, 5.5f);
    RunFrames(5);
    Trap(kBo, 55);
    // Reports that arrive after the trap are ignored, and the revival must not bring them back.
    BoMoves(Up, 6.2f, 5.6f);
    BoMoves(Stop, 5.5f, 5.5f);
    RunSeconds(0.5f);
    EXPECT_THAT(Where(kBo), IsAt(5.5f, 0.5f, 5.5f));

    Revive(kBo, 22);
    RunSeconds(0.5f);
    EXPECT_THAT(Where(kBo), IsAt(2.5f, 0, 2.5f));
    EXPECT_FALSE(IsWalking(kBo));

    BoMoves(Stop, 2.7f, 2.5f);
    server.SendOperation(kBo, protoPB::OpSkill, Proto<protoPB::SkillNewPosEffect>("GID: 25"));
    RunSeconds(0.5f);
    EXPECT_THAT(Where(kBo), IsAt(5.5f, 0, 2.5f));
}

TEST_F(MovementTest, AJumpIsReportedOnlyIfAReportFromTheOldPlaceCrossedIt) {
    Begin({.annType = protoPB::RTThor});
    const auto movesAfterJump = [&](const std::string& cell) {
        TakeMoves();
        server.SendOperation(kAnn, protoPB::OpSkill, Proto<protoPB::SkillNewPosEffect>("GID: " + cell));
        RunFrames(5);
        return TakeMoves();
    };
    RunFrames(2);
    RoleOf(kAnn).UseSkill();
    EXPECT_THAT(movesAfterJump("14"), IsEmpty());

    // Reports sent after UseSkill tell of the old place and could reach others after the jump, so
    // one report of the new place follows it. In the first case nothing was sent in between.
    Walk(Right, 0.1f);
    RoleOf(kAnn).UseSkill();
    Walk(Stop, 0.1f);
    const auto moves = movesAfterJump("17");
    ASSERT_THAT(moves, SizeIs(1));
    EXPECT_EQ(moves[0].x(), 7.5f);
}

TEST_F(MovementTest, TheLocalPlayersOwnMovesComingBackChangeNothing) {
    Begin({});
    RunFrames(2);
    protoPB::OpMove echo;
    echo.set_direction(static_cast<int>(Right));
    echo.set_speed(3);
    echo.set_x(8.5f);
    echo.set_y(8.5f);
    server.SendOperation(kAnn, protoPB::Move, echo);
    RunSeconds(0.5f);
    EXPECT_THAT(Where(kAnn), IsAt(1.5f, 0, 1.5f));
    EXPECT_FALSE(IsWalking(kAnn));
    EXPECT_EQ(RoleOf(kAnn).direction, Stop);
}

TEST_F(MovementTest, AFlashJumpsAfterItsEffect) {
    Begin({});
    RoleOf(kBo).GetMoveComp().Flash({7, 0, 8});
    RunSeconds(0.45f);
    EXPECT_THAT(CellsOf("Flash"), testing::ElementsAre(55));
    RunSeconds(0.1f);
    EXPECT_THAT(Where(kBo), IsAt(7, 0, 8));
}

TEST_F(MovementTest, AnUnknownDirectionWalksOnTheSpot) {
    Begin({});
    BoMoves(static_cast<EDirection>(9), 1, 1);
    RunSeconds(0.5f);
    EXPECT_TRUE(IsWalking(kBo));
    EXPECT_THAT(Where(kBo), IsAt(5.5f, 0, 5.5f));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(MovementTest, ImpossibleMovesAreDropped) {
    Begin({});
    BoMoves(Right, NAN, 5);
    BoMoves(Stop, 5, INFINITY);
    BoMoves(Right, 5.5f, 5.5f, NAN);
    BoMoves(Right, 5.5f, 5.5f, INFINITY);
    BoMoves(Right, 5.5f, 5.5f, -9);
    BoMoves(Stop, -3, 1e30f);
    RunSeconds(0.5f);
    // One error for each: a coordinate or speed that is not a finite number, a negative speed, or
    // a place off the map.
    EXPECT_THAT(Errors(), SizeIs(6));
    EXPECT_THAT(Where(kBo), IsAt(5.5f, 0, 5.5f));

    // Huge but finite, so it is accepted; the border must still hold at 9.6.
    BoMoves(Right, 5.5f, 5.5f, 3e38f);
    RunSeconds(0.5f);
    EXPECT_THAT(Where(kBo), IsAt(9.6f, 0, 5.5f));
}

}  // namespace
