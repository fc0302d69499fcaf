/*
 * Drives running matches with server messages and checks what bombs, blasts, crates and pickups do
 * to the map. A test begins a match, sends events one by one or bundled in SendTogether, then
 * reads objects by cell, crates through the map's node states, and the error log. Ann's operations
 * and the events act at once, while Bo's operations wait in a queue that gives up one a frame, so
 * several tests turn on what happens when an event overtakes that queue. Reading Errors() also
 * empties it, so a later reading covers just what came after.
 */
#include "match/arena_test.h"
#include "match/items/bomb_buff_prop.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class BlastTest : public ArenaTest {
protected:
    /// The bottom row is `row`; the rest of the map is open.
    void BeginWithRow(const std::string& row, protoPB::ERoleType boType = protoPB::RTHuman) {
        Setup setup{.boType = boType};
        setup.map[0] = row;
        Begin(setup);
        Pickup(kAnn, "Power: 3");
    }

    // A crate counts as standing while its cell's node state still holds an object.
    static bool HasCrate(int cell) { return Map().GetNodeState(cell)->DNode() != nullptr; }
    static std::size_t PickupCount() { return engine::FindComponents<BombBuffProp>().size(); }
};

TEST_F(BlastTest, ADropActsOnItsEchoAndTheBlastFillsACross) {
    Begin({.annCell = 33});
    Pickup(kAnn, "Power: 2");
    TapKey(engine::Key::Space);
    const auto drops = server.TakeOperations<protoPB::OpDropBomb>(protoPB::DropBomb);
    ASSERT_THAT(drops, SizeIs(1));
    EXPECT_EQ(drops[0].gid(), 33);
    EXPECT_THAT(CellsOf("Bomb"), IsEmpty());

    Drop(kAnn, 33);
    RunSeconds(5);
    EXPECT_THAT(Map().GetBomb(33)->Self().Position(), IsAt(3.5f, 0.5f, 3.5f));
    EXPECT_THAT(TakeSounds(), Contains("Sounds/dropbomb"));

    Blast("Bombs: [77, 33]");
    // Power 2 gives arms of two cells. CellsOf keeps the order of making, so this also fixes the
    // order of the arms: the bomb's own cell, right, left, down, up. Cell 77 holds no bomb and
    // costs one error, yet 33, listed after it, still goes off.
    EXPECT_THAT(CellsOf("Blast"), ElementsAre(33, 34, 35, 32, 31, 23, 13, 43, 53));
    EXPECT_THAT(Errors(), ElementsAre("bomb is null: no bomb lies on cell 77"));
    EXPECT_THAT(TakeSounds(), Contains("Sounds/bomb"));
    EXPECT_THAT(CellsOf("Bomb"), IsEmpty());
    RunSeconds(3);
    EXPECT_THAT(CellsOf("Blast"), IsEmpty());
}

TEST_F(BlastTest, WallsCratesAndTheEdgeEndAnArm) {
    BeginWithRow(".xx..#x...");
    Drop(kAnn, 3);
    Blast("Bombs: 3");
    // With power 3 the right arm covers 4 and ends at the wall on 5, the left arm breaks the crate
    // on 2 without a blast there, and the upward arm runs its full three cells.
    EXPECT_THAT(CellsOf("Blast"), ElementsAre(3, 4, 13, 23, 33));
    EXPECT_FALSE(HasCrate(2));
    EXPECT_TRUE(HasCrate(1));
    EXPECT_TRUE(HasCrate(6));
}

TEST_F(BlastTest, ACrateStopsEveryBlastOfOneEventButNotOfTheNext) {
    BeginWithRow("..xx..xx..");
    for (const int cell : {0, 1, 8, 9}) Drop(kAnn, cell);
    // Bombs 1 and 0 share an event, so crate 2, broken by the first, still stops the second and
    // crate 3 survives. Bombs 8 and 9 come in two events: the first breaks crate 7, and the next
    // passes over 7 and breaks 6.
    server.SendTogether([&] {
        Blast("Bombs: [1, 0]");
        Blast("Bombs: 8");
        Blast("Bombs: 9");
    });
    EXPECT_THAT((std::array{HasCrate(2), HasCrate(3), HasCrate(6), HasCrate(7)}),
                ElementsAre(false, true, false, false));
}

TEST_F(BlastTest, PickupsAppearBurnAndAreTaken) {
    Begin({});
    // Just cell 7 keeps a pickup: 8 burns in the event that makes it, -1 is refused with an error,
    // and BBNone makes nothing. Cell 1000 in DestroyPropNodes is passed over silently.
    Blast(R"(BombBuffProps { GID: 7 Buff: BBSpeed } BombBuffProps { GID: 8 Buff: BBPower }
             BombBuffProps { GID: -1 Buff: BBPower } BombBuffProps { GID: 9 Buff: BBNone }
             DestroyPropNodes: [8, 1000])");
    EXPECT_THAT(Errors(), ElementsAre("cant find node state gid:-1"));
    ASSERT_EQ(PickupCount(), 1);

    // The first reply lacks Success and the second lacks Propertys; either gap leaves both the
    // pickup and the power as they were.
    for (const char* refused : {"GID: 7 Propertys { Power: 9 }", "Success: true GID: 7"}) {
        server.SendOperation(kAnn, protoPB::PickUpBuff, Proto<protoPB::PickBombBuffPropRes>(refused));
    }
    EXPECT_THAT(Errors(), SizeIs(2));
    EXPECT_EQ(PickupCount(), 1);
    EXPECT_EQ(RoleOf(kAnn).Power(), 1);

    Pickup(kBo, "Power: 4", 7);
    EXPECT_EQ(PickupCount(), 0);
    EXPECT_EQ(RoleOf(kBo).Power(), 4);
}

TEST_F(BlastTest, OtherPlayersOperationsTakeAFrameEach) {
    Begin({});
    server.SendTogether([&] {
        Drop(kBo, 1);
        server.Send(protoPB::ReqOperate,
                    Proto<protoPB::OperatePackage>(R"(OpType: DropBomb OpRole: 2 Data: "\xff")"));
        Drop(kBo, 2);
        Event<protoPB::GEDestroySpell>(protoPB::Evt_DestroySpell, "");
        Drop(9, 3);
        Drop(kAnn, 4);
        Drop(kAnn, 5);
    });
    // Ann's bombs on 4 and 5 come before Bo's on 1, though his was sent first. The broken
    // operation uses up a frame of its own, so the bomb on 2 is awaited two frames later.
    EXPECT_THAT(CellsOf("Bomb"), ElementsAre(4, 5, 1));
    RunFrames();
    EXPECT_THAT(Errors(), ElementsAre("cannot decode protoPB.OpDropBomb"));
    RunFrames();
    EXPECT_THAT(CellsOf("Bomb"), ElementsAre(4, 5, 1, 2));
}

TEST_F(BlastTest, ABlastFindsABombWhoseDropWasStillQueued) {
    BeginWithRow("...x......");
    server.SendTogether([&] {
        BoMoves(EDirection::Left, 5.5f, 5.5f);
        Pickup(kBo, "Power: 3", 3);
        Drop(kBo, 0);
        // The blast needs Bo's queued pickup as well as his drop: from cell 0, crate 3 is in reach
        // at power 3.
        Blast("Bombs: 0 FrezzeRoles { RoleID: 2 GID: 54 } BombBuffProps { GID: 3 Buff: BBSpeed }");
    });
    RunSeconds(0.5f);
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_THAT(CellsOf("Bomb"), IsEmpty());
    EXPECT_FALSE(HasCrate(3));
    EXPECT_EQ(PickupCount(), 1);
    EXPECT_THAT(Where(kBo), IsAt(4.5f, 0.5f, 5.5f));
}

TEST_F(BlastTest, ASkillsEndFollowsItsQueuedStart) {
    Begin({.boType = protoPB::RTWuKong});
    protoPB::GEOnSkillDone done;
    done.set_oprole(kBo);
    // The result travels as serialized bytes inside the event, so it is built here rather than in
    // text format.
    done.set_res(Proto<protoPB::SkillStateEffect>("FromState: StateExChange").SerializeAsString());
    server.SendTogether([&] {
        server.SendOperation(kBo, protoPB::OpSkill,
                             Proto<protoPB::SkillStateEffect>("ToState: StateExChange"));
        server.SendEvent(protoPB::Evt_SkillEffectDone, done);
    });
    RunFrames(3);
    // Were the end handled before the queued start, the disguise would stay on.
    EXPECT_TRUE(RoleOf(kBo).defaultMesh->Active());
    EXPECT_FALSE(IsShown("CrateDisguise"));
}

TEST_F(BlastTest, ALeaversQueuedBombStillLands) {
    Begin({});
    server.SendTogether([&] {
        Drop(kBo, 55);
        // RoomID carries the number of the player who leaves.
        Event<protoPB::GEExitRoom>(protoPB::Evt_RoleExitRoom, "RoomID: 2");
    });
    EXPECT_THAT(CellsOf("Bomb"), ElementsAre(55));
}

}  // namespace
