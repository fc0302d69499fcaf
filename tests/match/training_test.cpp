/*
 * Drives the tutorial and the offline practice scene through what a player and the server can do
 * there, and checks objects, sent messages, sounds and logged errors. The tutorial tests feed
 * protobuf text through the test server and then look up the resulting characters, bombs and
 * crates by cell number. The practice tests steer the local character with keys or by setting its
 * position. Two kinds of bomb meet in both halves: a practice bomb burns down by itself, while one
 * set up with Init waits for the server, and neither side's blast may set off the other's.
 */
#include <algorithm>

#include "engine/core/random.h"
#include "match/characters/local_role.h"
#include "match/characters/red_cross.h"
#include "match/grid/tiled_map_manager.h"
#include "match/items/bomb_buff_prop.h"
#include "match/scene/game_ext_tutorial.h"
#include "match/sparring_test.h"

namespace {

using engine::Key;
using engine::Vec3;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

using TutorialTest = SparringTest;

TEST_F(TutorialTest, AsksForTheRoomAndBuildsWhatItIsTold) {
    // The fixture opened the scene in its constructor, so the request is waiting before the test
    // does anything.
    const auto requests = server.Take<protoPB::ReqRoomRoles>(protoPB::TutorialRoomInfo);
    ASSERT_THAT(requests, SizeIs(1));
    EXPECT_EQ(requests[0].roomid(), -1);

    // The rival is listed before the local character, two props come but one BombBuffProp is
    // expected, and the destroyed cells hold a duplicate and two numbers outside 0 to 98. None of
    // this may log an error, as the last check shows.
    server.Send(
        protoPB::TutorialRoomInfo,
        Proto<protoPB::TutorialRoomRes>(
            "RoleInfos {" + RoleText(kRival, protoPB::RTThor, 52) + "} RoleInfos {" +
            RoleText(kMe, protoPB::RTHuman, kLawn) +
            "} Props { GID: 50 Buff: BBSpeed } Props { GID: 51 Buff: BBHat } Bombs { GID: 0 Power: 2 } "
            "AlreadyDestroyNodes: [-1, 4, 4, 5, 999]"));
    TiledMapManager& map = *Scene().TiledMapMng;
    EXPECT_THAT(engine::FindComponents<BombBuffProp>(), SizeIs(1));
    // Cell 4 was listed twice and has lost its crate; cell 6 was not listed and keeps its own.
    EXPECT_FALSE(map.GetNodeState(4)->DNode());
    EXPECT_TRUE(map.GetNodeState(6)->DNode());
    EXPECT_THAT(Scene().GetOtherRole(kRival)->Self().Position(), IsAt(Centre(52)));

    // Four seconds outlast a practice fuse, which is over by 2.6, so the preset bomb is seen to
    // wait for the server.
    RunSeconds(4);
    EXPECT_TRUE(map.GetBomb(0));
    TapKey(Key::Space);
    const auto drops = server.TakeOperations<protoPB::OpDropBomb>(protoPB::DropBomb);
    ASSERT_THAT(drops, SizeIs(1));
    EXPECT_EQ(drops[0].gid(), kLawn);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(TutorialTest, CrateIsGoneAlthoughABombLiesOnItsCell) {
    // The reference is taken before the message, since the cell no longer leads to the crate
    // afterwards. A Ref to a destroyed object reads as false.
    const engine::Ref<DestructibleNode> crate = Scene().TiledMapMng->GetNodeState(4)->DNode();
    server.Send(protoPB::TutorialRoomInfo,
                Proto<protoPB::TutorialRoomRes>("Bombs { GID: 4 Power: 1 } AlreadyDestroyNodes: 4"));
    EXPECT_FALSE(crate);
    EXPECT_TRUE(Scene().TiledMapMng->GetBomb(4));
}

TEST_F(TutorialTest, PresetBombsOffTheMapArePassedOver) {
    // The garden has 11 * 9 = 99 cells, numbered 0 to 98. So 98 is the last valid cell and gets
    // its bomb, while -1 and 99 lie one step outside at either end and log an error each.
    server.Send(protoPB::TutorialRoomInfo,
                Proto<protoPB::TutorialRoomRes>("Bombs { GID: -1 } Bombs { GID: 99 } Bombs { GID: 98 }"));
    EXPECT_THAT(engine::FindComponents<Bomb>(), SizeIs(1));
    EXPECT_THAT(Errors(), SizeIs(2));
}

TEST_F(TutorialTest, SkipsIncompleteCharacters) {
    // In turn these lack RoleInfo, Propertys and RoleType. Each is refused with one error and
    // leaves no character behind.
    for (const char* text :
         {"Propertys { }", "RoleInfo { ID: 2 RoleType: RTThor }", "RoleInfo { ID: 2 } Propertys { }"}) {
        server.Send(protoPB::TutorialNewRoleIn, Proto<protoPB::TutorialRoleInfo>(text));
    }
    EXPECT_THAT(engine::FindComponents<Role>(), IsEmpty());
    EXPECT_THAT(Errors(), SizeIs(3));
}

TEST_F(TutorialTest, ACharacterBroughtInAgainReplacesTheEarlierOne) {
    // One message names the rival twice, so the second entry has to replace the first while the
    // message is handled: one character is left, on the later cell 48.
    server.Send(
        protoPB::TutorialRoomInfo,
        Proto<protoPB::TutorialRoomRes>("RoleInfos {" + RoleText(kRival, protoPB::RTThor, 50) +
                                        "} RoleInfos {" + RoleText(kRival, protoPB::RTHuman, kLawn) + "}"));
    EXPECT_THAT(engine::FindComponents<Role>(), SizeIs(1));
    const engine::Ref<Role> firstRival(Scene().GetRole(kRival));
    EXPECT_EQ(firstRival->GetGID(), kLawn);
    const engine::Ref<Role> firstMe(&Join(kMe, 50));
    // Right stays down until the end of the test, so the first character is being steered when it
    // is replaced.
    KeyDown(Key::Right);
    RunFrames(5);

    EXPECT_EQ(Join(kRival, 52).GetGID(), 52);
    EXPECT_EQ(Join(kMe, 46).GetGID(), 46);
    // Drops the moves sent so far, so that those taken below stem from the second that follows.
    server.TakeOperations<protoPB::OpMove>(protoPB::Move);
    RunSeconds(1);
    EXPECT_FALSE(firstRival);
    EXPECT_FALSE(firstMe);
    EXPECT_THAT(engine::FindComponents<Role>(), SizeIs(2));
    const auto moves = server.TakeOperations<protoPB::OpMove>(protoPB::Move);
    ASSERT_THAT(moves, SizeIs(1)) << "only the newcomer's report that it stands";
    // The x is that of cell 46, so the report comes from the newcomer and not from the replaced
    // character, which had started on cell 50.
    EXPECT_EQ(moves[0].x(), Centre(46).x);
}

TEST_F(TutorialTest, ATrappedCharacterBroughtInAgainTakesItsMarkerAlong) {
    Join(kRival, 50);
    // FrezzeRoles in an explosion event traps the rival, which brings up the RedCross marker.
    server.SendEvent(protoPB::Evt_BombExplosion, Proto<protoPB::GEBombExplosion>(fmt::format(
                                                     "FrezzeRoles {{ RoleID: {} GID: 50 }}", kRival)));
    ASSERT_THAT(engine::FindComponents<RedCross>(), SizeIs(1));

    Join(kRival, 52);
    EXPECT_THAT(engine::FindComponents<RedCross>(), IsEmpty());
}

TEST_F(TutorialTest, AServerBlastLeavesAPracticeBombToItsOwnFuse) {
    TiledMapManager& map = *Scene().TiledMapMng;
    const engine::Template& prefab = engine::FindComponent<GameExtTutorial>()->defaultBombPrefab;
    // LocalInit gives the bomb a fuse of its own, so the server's explosion of cell 48 has to pass
    // it over and log why.
    map.AddBomb(Bomb::Place(prefab, kLawn).LocalInit(kLawn, 1, map));
    server.SendEvent(protoPB::Evt_BombExplosion,
                     Proto<protoPB::GEBombExplosion>(fmt::format("Bombs: {}", kLawn)));
    EXPECT_TRUE(map.GetBomb(kLawn));
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr(fmt::format("cell {} keeps its own fuse", kLawn))));
}

TEST_F(TutorialTest, CanBeEnteredAgainAndLendsItsTuneToThePractice) {
    // The constructor has opened the tutorial once already, so this is the second entry.
    OpenScene("Tutorial");
    EXPECT_EQ(Join(kMe, kLawn).GetGID(), kLawn);
    OpenScene("Single");
    // Sounds heard up to now are dropped; the tune has to be heard within the 13 seconds spent in
    // practice.
    TakeSounds();
    RunSeconds(13);
    EXPECT_THAT(TakeSounds(), Contains("Sounds/tutorial"));
    EXPECT_THAT(Errors(), IsEmpty());
}

// Opens the practice scene after a login but without any room or match. The login's commands are
// taken away first, so whatever a test finds on the server came later.
class PracticeTest : public GameTest {
protected:
    PracticeTest() {
        LogIn();
        server.TakeCommands();
        OpenScene("Single");
        RunFrames();
    }

    static engine::Object& Character() { return engine::FindComponent<LocalRole>()->Self(); }
};

TEST_F(PracticeTest, WorksBeforeAnyMatchSendsNothingAndQuitsToTheLobby) {
    KeyDown(Key::Right);
    const Vec3 start = Character().Position();
    // 120 frames carry the character 6 units along x, which is 0.05 a frame.
    RunFrames(120);
    EXPECT_THAT(Character().Position(), IsAt(start + Vec3{6, 0, 0}));
    KeyUp(Key::Right);
    const Vec3 end = Character().Position();
    // Q must neither move nor turn the character here, nor send a command.
    TapKey(Key::Q);
    EXPECT_THAT(Character().Position(), IsAt(end));
    EXPECT_THAT(Character().Forward(), IsAt(engine::kRight));
    EXPECT_THAT(server.TakeCommands(), IsEmpty());
    EXPECT_THAT(Errors(), ElementsAre("room cfg is null"));

    TapKey(Key::Escape);
    AwaitScene("Lobby");
}

TEST_F(PracticeTest, OneBombToACellAndNoneOffTheMap) {
    // One point past each side of the map: below zero in x and in z, then beyond the far end of
    // each.
    for (const Vec3 offMap :
         {Vec3{-0.5f, 0, 1.5f}, Vec3{1.5f, 0, -0.5f}, Vec3{15.5f, 0, 0.5f}, Vec3{0.5f, 0, 13.5f}}) {
        Character().SetPosition(offMap);
        TapKey(Key::Space);
    }
    EXPECT_THAT(engine::FindComponents<Bomb>(), IsEmpty());

    // Cells are one unit wide: 0.2 and 0.8 both fall in cell 0, where the second tap is refused,
    // and 1.2 falls in cell 1. Three taps thus make two bombs.
    for (const float x : {0.2f, 0.8f, 1.2f}) {
        Character().SetPosition({x, 0, 0.5f});
        TapKey(Key::Space);
    }
    EXPECT_THAT(engine::FindComponents<Bomb>(), SizeIs(2));
    RunSeconds(2.6f);
    EXPECT_THAT(engine::FindComponents<Bomb>(), IsEmpty());
}

TEST_F(PracticeTest, APracticeBlastLeavesABombThatWaitsForTheServer) {
    TiledMapManager& map = *engine::FindComponent<TiledMapManager>();
    LocalRole& me = Character().Require<LocalRole>();
    // Init leaves this bomb in cell 1 waiting for the server. The one dropped in cell 0 burns down
    // within the three seconds and its blast reaches cell 1, which is logged and leaves the bomb
    // in place.
    map.AddBomb(Bomb::Place(me.BombPrefab, 1).Init(1, 1));
    Character().SetPosition({0.5f, 0, 0.5f});
    me.DropBomb();
    RunSeconds(3);
    EXPECT_TRUE(map.GetBomb(1));
    EXPECT_THAT(Errors(), Contains(HasSubstr("cell 1 waits for the server")));
}

TEST_F(PracticeTest, ABlastSetsOffABombOnceAndBrokenCratesLeavePickups) {
    // Fixes the engine's random numbers, so that the run gives the same result each time.
    engine::SeedRandom(1);
    const auto dropAt = [](float x) {
        Character().SetPosition({x, 0, 0.5f});
        Character().Require<LocalRole>().DropBomb();
    };
    // The first two fuses run out in one frame. Only the third bomb, a second younger, reaches a crate.
    dropAt(0.5f);
    dropAt(1.5f);
    RunSeconds(1);
    dropAt(2.5f);
    RunSeconds(1.4f);
    // At 2.4 seconds the older pair is still burning, and the third bomb is 1.4 seconds old.
    EXPECT_THAT(engine::FindComponents<Bomb>(), SizeIs(3));

    RunSeconds(0.2f);
    // At 2.6 seconds all are gone, although the third has burnt for just 1.6: the blast of a
    // neighbour set it off.
    EXPECT_THAT(engine::FindComponents<Bomb>(), IsEmpty());
    const auto fires = std::ranges::count(engine::SceneRoot().Children(), "Blast", &engine::Object::name);
    // Fires are direct children of the scene root. The three bombs add 3, 4 and 3 of them, 10 in
    // all; a bomb set off a second time by its neighbour's blast would raise the count.
    EXPECT_EQ(fires, 3 + 4 + 3);
    const TiledNodeState& crateCell = *engine::FindComponent<TiledMapManager>()->GetNodeState(3);
    EXPECT_FALSE(crateCell.DNode());
    EXPECT_THAT(crateCell.BuffProps, SizeIs(1));
}

}  // namespace
