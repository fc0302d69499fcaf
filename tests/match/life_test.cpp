/*
 * Checks how a character is trapped, rescued, killed and revived, how hats change hands, and what
 * the label above a head announces. Messages from the scripted server drive the state, while keys
 * act for Ann, the local player; Bo is the remote one. Order matters: a key, a move or a pickup
 * has a different effect before a trap, between death and revival, and afterwards.
 */
#include "match/arena_test.h"
#include "match/characters/red_cross.h"
#include "match/characters/role_top.h"
#include "match/grid/hat.h"
#include "match/items/bomb_buff_prop.h"

namespace {

using engine::Key;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

class LifeTest : public ArenaTest {
protected:
    /// The real desert, whose piles of three stand on cells 91 and 103.
    void BeginHats() { Begin({.type = protoPB::GTHat, .map = {}, .annCell = 62, .boCell = 132}); }

    void MoveHat(const std::string& text) { Event<protoPB::GEOpHat>(protoPB::Evt_OpHat, text); }
    static float SpeedOf(int player) { return RoleOf(player).GetMoveComp().MoveSpeed(); }
    /// Whether pickups, doors and zones feel the character.
    static bool HasBody(int player) {
        // Both colliders have to be on, so a false result shows that at least one is off, not that
        // both are.
        const engine::Object& body = RoleOf(player).Self();
        return body.Require<engine::BoxCollider>().Enabled() &&
               body.Require<engine::SphereCollider>().Enabled();
    }

    // Goes by where a hat is in the world, so a carried hat counts for its carrier's cell. The
    // heights come in the order the hats are found, which need not be from the bottom up.
    static std::vector<float> HatHeightsOn(int cell) {
        std::vector<float> heights;
        for (const Hat* hat : engine::FindComponents<Hat>()) {
            const engine::Vec3 position = hat->Self().Position();
            if (Grid().GetGID(position) == cell) heights.push_back(position.y);
        }
        return heights;
    }
};

TEST_F(LifeTest, ATrappedPlayerStopsUntilRescued) {
    Begin({.type = protoPB::GTTeam});
    Pickup(kAnn, "Power: 4 Speed: 3");
    KeyDown(Key::Right);
    TakeMoves();
    Trap(kAnn, 12);
    EXPECT_FALSE(HasBody(kAnn));
    TapKey(Key::Q);
    RunSeconds(1.45f);
    EXPECT_THAT(Where(kAnn), IsAt(2.5f, 0.5f, 1.5f));
    EXPECT_THAT(server.TakeCommands(), SizeIs(1)) << "the report of stopping, and no skill";
    EXPECT_THAT(CellsOf("RedCross"), ElementsAre(12));
    EXPECT_TRUE(engine::SameRotation(RoleOf(kAnn).RedCrossIns->defaultMeshTran->Rotation(), engine::Yaw(45)));

    const auto touch = [&](const std::string& text) {
        Event<protoPB::OnRedCorssRes>(protoPB::Evt_OpRedCross, text);
    };
    // The first reply lacks the success code; the second marks Ann as still dead and frees a role
    // that is neither player's. Neither may release her.
    touch("GID: 12 RoleState { TargetRole: 1 }");
    touch("Err: SE_NoneErr GID: 12 RoleState { TargetRole: 1 IsDead: true } RoleState { TargetRole: 8 }");
    EXPECT_TRUE(RoleOf(kAnn).IsDead());

    touch("Err: SE_NoneErr GID: 12 RoleState { TargetRole: 1 }");
    EXPECT_TRUE(HasBody(kAnn));
    RunSeconds(0.5f);
    // Half a second at speed 3 covers 1.5, from 2.5 to about 4.
    EXPECT_GT(Where(kAnn).x, 3.9f) << "the key is still held";
    EXPECT_EQ(RoleOf(kAnn).Power(), 4);
    EXPECT_THAT(CellsOf("RedCross"), IsEmpty());
    EXPECT_THAT(CellsOf("Revive"), ElementsAre(12));
}

TEST_F(LifeTest, WithoutRevivalOnlyOnesOwnDeathShowsTheDefeat) {
    Begin({});
    Trap(kBo, 55);
    Event<protoPB::GERoleDead>(protoPB::Evt_RoleDead, "RoleID: 2 GID: 55 Props { GID: 7 Buff: BBPower }");
    EXPECT_THAT(CellsOf("Death"), ElementsAre(55));
    RunSeconds(3);
    EXPECT_EQ(Grid().GetGID(engine::FindComponent<BombBuffProp>()->Self().Position()), 7);

    Kill(kAnn);
    RunSeconds(1.9f);
    // Also rules out a defeat shown for Bo, who died more than three seconds before Ann. Hers
    // appears about 2 seconds after her death, between 1.9 and 2.1.
    EXPECT_FALSE(ShowsText("失    败"));
    RunSeconds(0.2f);
    EXPECT_TRUE(ShowsText("失    败"));
}

TEST_F(LifeTest, WithRevivalTheDeadWaitHiddenAndStartAfresh) {
    BeginHats();
    Pickup(kAnn, "Power: 4 Speed: 5");
    Trap(kAnn, 62);
    KeyDown(Key::Up);
    Kill(kAnn);
    EXPECT_TRUE(ShowsText("10"));
    RunSeconds(3);
    EXPECT_FALSE(ShowsText("Ann"));
    EXPECT_FALSE(ShowsText("失    败"));

    EXPECT_FALSE(HasBody(kAnn));
    // Cell 60 in rows of 15 is column 0, row 4, with its centre at 0.5, 4.5.
    Revive(kAnn, 60);
    EXPECT_TRUE(HasBody(kAnn));
    RunSeconds(0.5f);
    EXPECT_TRUE(ShowsText("Ann"));
    EXPECT_THAT(Where(kAnn), IsAt(0.5f, 0, 4.5f)) << "a key pressed while trapped does not count";
    EXPECT_EQ(RoleOf(kAnn).defaultMesh->Require<engine::Animator>().StateName(), "idle");
    EXPECT_EQ(RoleOf(kAnn).Power(), 1);
    EXPECT_EQ(SpeedOf(kAnn), 3);
}

TEST_F(LifeTest, WhatWaitedForAHiddenCharacterDoesNotFollowItIntoItsNextLife) {
    BeginHats();
    Trap(kBo, 132);
    Kill(kBo);
    // This move and the pickup arrive between death and revival, which has to discard both and
    // start from power 1.
    BoMoves(EDirection::Stop, 12.5f, 8.5f);
    Pickup(kBo, "Power: 4 Speed: 5");
    Revive(kBo, 60);
    RunSeconds(0.5f);
    EXPECT_THAT(Where(kBo), IsAt(0.5f, 0, 4.5f));
    EXPECT_EQ(RoleOf(kBo).Power(), 1);
}

TEST_F(LifeTest, AHatIsCarriedAtItsOwnSpeedAndStackedAnywhere) {
    BeginHats();
    EXPECT_THAT(HatHeightsOn(103), ElementsAre(0, 0.5f, 1));
    MoveHat("OpRole: 1 GID: 91 NewSpeed: 9");
    EXPECT_EQ(SpeedOf(kAnn), 3) << "no hat to drop";

    MoveHat("OpRole: 1 IsPickUp: true GID: 103 NewSpeed: 2");
    // A head that already has a hat refuses this one together with its speed of 7. The speed
    // pickup that follows does not show either while the hat's 2 applies.
    MoveHat("OpRole: 1 IsPickUp: true GID: 103 NewSpeed: 7");
    EXPECT_THAT(Errors(), SizeIs(1)) << "one hat to a head";
    Pickup(kAnn, "Speed: 5");
    EXPECT_EQ(SpeedOf(kAnn), 2);
    EXPECT_THAT(HatHeightsOn(103), ElementsAre(0, 0.5f));
    EXPECT_THAT(HatHeightsOn(62), ElementsAre(testing::FloatEq(1.12f)));

    // Without IsPickUp the message is a drop. The pile of three at 0, 0.5 and 1 gets a fourth hat
    // at 1.5.
    MoveHat("OpRole: 1 GID: 91 NewSpeed: 5");
    EXPECT_EQ(SpeedOf(kAnn), 5);
    EXPECT_THAT(HatHeightsOn(91), UnorderedElementsAre(0, 0.5f, 1, 1.5f));

    MoveHat("OpRole: 2 IsPickUp: true GID: 91 NewSpeed: 2");
    Trap(kBo, 132);
    Kill(kBo);
    MoveHat("OpRole: 2 GID: 133 NewSpeed: 3");
    EXPECT_THAT(HatHeightsOn(133), ElementsAre(0)) << "though its carrier was hidden";
}

TEST_F(LifeTest, TheLabelFollowsAndNamesTheLastChange) {
    Begin({});
    const RoleTop& label = RoleOf(kAnn).GetRoleTopComp();
    EXPECT_EQ(RoleOf(kBo).GetRoleTopComp().roleColor->color, Global::GetColor(1));
    EXPECT_TRUE(label.Self().Find("You")->Active());
    EXPECT_FALSE(RoleOf(kBo).GetRoleTopComp().Self().Find("You")->Active());

    // These equal the starting values, so nothing is announced. The two pickups below raise two
    // values at once, and the label names the amount, then the speed, rather than the power.
    Pickup(kAnn, "Speed: 3 Power: 1 MaxDrop: 2");
    EXPECT_THAT(Texts(label), ElementsAre("Ann"));
    Pickup(kAnn, "Speed: 3 Power: 2 MaxDrop: 3");
    EXPECT_THAT(Texts(label), Contains("+数量"));
    RunSeconds(0.8f);
    Pickup(kAnn, "Speed: 4 Power: 3 MaxDrop: 3");
    // This is 2.15 seconds after the first notice but 1.35 after the second: the new one starts
    // its fade afresh and is gone by 1.45.
    RunSeconds(1.35f);
    EXPECT_THAT(Texts(label), Contains("+速度"));
    EXPECT_NEAR(label.infoTxt->color.a, 0.2f, 0.01f);
    RunSeconds(0.1f);
    EXPECT_THAT(Texts(label), ElementsAre("Ann"));

    const engine::Vec2 anchor = label.topRoot->Require<engine::ui::Rect>().ScreenPosition();
    EXPECT_NEAR(anchor.x, 640, 1);
    EXPECT_NEAR(anchor.y, 394, 5) << "a cell above the middle of the view";
}

}  // namespace
