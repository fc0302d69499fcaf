/*
 * Checks the doors, plate, trapdoor, gate and mission banner that react to characters or to
 * effects. The tests reuse the garden of SparringTest, where some of these come from the map
 * content and others are assembled by hand on the scene root. Place moves a character and runs two
 * frames, so that contacts are known before a check, while effects are applied by calling the
 * trigger directly. Parts that slide or swing need further time to run before they are measured.
 */
#include "content/match/map_features.h"
#include "engine/audio/audio_source.h"
#include "engine/core/screen.h"
#include "match/sparring_test.h"
#include "match/triggers/door_wall.h"
#include "match/triggers/dungeon_door.h"
#include "match/triggers/trap_dungeon.h"
#include "match/triggers/trigger_manager.h"
#include "services/mission_message.h"

namespace {

using engine::Object;
using engine::Vec3;
using testing::ElementsAre;
using testing::HasSubstr;

class TriggersTest : public SparringTest {
protected:
    // A cell inside the mission zone, in row 1 and column 1 of the garden: 1 * 11 + 1 = 12.
    static constexpr int kMissionCell = 12;

    /// Lays the castle's doors and plate over the garden.
    static void AddCastle() {
        engine::Template("Castle", [](Object& root) {
            content::AddMapFeatures({root, "Team"});
        }).Instantiate();
    }

    /// Once it has had the time to slide in or out.
    bool ShowsBanner() {
        // Time passes at each call, so two calls never look at the same moment. The box has to
        // exist while hidden too; where its centre lies tells the two states apart.
        RunSeconds(0.6f);
        return CenterOf(*engine::FindComponent<MissionBox>()).y < engine::ScreenSize().y;
    }
};

TEST_F(TriggersTest, DoorSwingsAwayFromWhoeverComesAndShutsBehindThem) {
    Role& me = Join(kMe, 0);
    AddCastle();
    // The side is where the character comes from, as a unit step from the door. One door is passed
    // along z, the other along x, and both from either side.
    const std::pair<const char*, Vec3> approaches[] = {
        {"door-48", {0, 0, -1}}, {"door-48", {0, 0, 1}}, {"door-95", {-1, 0, 0}}, {"door-95", {1, 0, 0}}};
    for (const auto& [name, side] : approaches) {
        const Object& leaf = *Find(name).Require<DoorWall>().door;
        Place(me, Find(name).Position() + side * 0.7f);
        RunSeconds(0.12f);
        // The open leaf has to point away from the newcomer: someone at z -1 finds it along z +1.
        EXPECT_THAT(leaf.Rotation() * engine::kRight, IsAt(-side)) << name;
        Place(me, Centre(0));
        // Place ran two frames, and by then the door has to be shut. The local rotation is
        // compared, since it is none for a shut door whichever way the door itself faces.
        EXPECT_TRUE(engine::SameRotation(leaf.Local().rotation, engine::kNoRotation)) << name;
    }
}

TEST_F(TriggersTest, PlateMovesForEffectsAndNotForFeet) {
    Role& me = Join(kMe, 0);
    AddCastle();
    auto& plate = Find("trigger-97").Require<Trigger>();
    EXPECT_EQ(plate.TargetID, 97);
    Place(me, plate.Self().Position());
    EXPECT_EQ(plate.moveableObj->Position().y, 0);
    // Clears what stepping on has logged, so the one line expected below comes from stepping off.
    ClearLog();
    Place(me, Centre(0));
    EXPECT_THAT(LogLines(), ElementsAre(HasSubstr("trigger-97")));

    // States in the order applied, with the height wanted right after each. A repeated 1 must not
    // sink the plate to -6, state 2 keeps it down, and 0 brings it back up.
    const std::pair<int, float> heightAfterState[] = {{0, 0}, {1, -3}, {1, -3}, {2, -3}, {0, 0}};
    for (const auto& [state, height] : heightAfterState) {
        plate.DoTriggerEffect(state);
        EXPECT_EQ(plate.moveableObj->Position().y, height) << state;
    }
}

TEST_F(TriggersTest, TrapdoorOpensWithItsSoundAndOnlyReadyTriggersAreHidden) {
    Object& object = engine::SceneRoot().AddChild("trigger-1");
    auto& animator = object.Add<engine::Animator>();
    object.Add<engine::AudioSource>(engine::LoadAudioClip("Sounds/trap"));
    auto& trap = object.Add<TrapDungeon>();
    // The fields are filled before the first frame runs, after which the collider has to be
    // switched off.
    trap.moveableObj = object.AddChild("lid");
    trap.boxCollider = object.Add<engine::BoxCollider>();
    RunFrames();
    EXPECT_FALSE(trap.boxCollider->Enabled());

    TakeSounds();
    // Three effects in a row, yet the sound is expected once: the first opens the trapdoor, and
    // neither the repeat nor State 2 plays it again. Closing with 0 is silent as well.
    for (const char* result : {"State: 1", "State: 1", "State: 2"})
        trap.DoTriggerEffect(Proto<protoPB::EffectRes>(result));
    EXPECT_TRUE(animator.GetBool("IsOpen"));
    trap.DoTriggerEffect(0);
    EXPECT_FALSE(animator.GetBool("IsOpen"));
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/trap"));

    auto& ready = engine::SceneRoot().AddChild("trigger-2").Add<ReadyTrigger>();
    TriggerManager({{1, trap}, {2, ready}}).EnableReadyTrigger(true);
    EXPECT_TRUE(object.Active());
    EXPECT_FALSE(ready.Self().Active());
}

TEST_F(TriggersTest, BannerShowsWhileTheLocalCharacterIsInTheZone) {
    Role& me = Join(kMe, kLawn);
    Role& rival = Join(kRival, kLawn);
    Place(rival, Centre(kMissionCell));
    EXPECT_FALSE(ShowsBanner());
    // In both visits the rival leaves the zone while the local character stays, which must not
    // take the banner away. The second visit shows that the banner can come back.
    for (int visit = 0; visit < 2; ++visit) {
        Place(me, Centre(kMissionCell));
        Place(rival, Centre(kLawn));
        EXPECT_TRUE(ShowsBanner());
        Place(me, Centre(kLawn));
        EXPECT_FALSE(ShowsBanner());
    }
}

TEST_F(TriggersTest, GateLiftsByItsHeightAndEndsItsMission) {
    Object& object = engine::SceneRoot().AddChild("gate");
    auto& collider = object.Add<engine::BoxCollider>();
    // The height 2 sets how far the bars rise, so halfway they stand at 1.
    collider.Reshape({1, 2, 1});
    auto& gate = object.Add<DungeonDoor>();
    gate.moveableDoor = object.AddChild("bars");
    gate.missionTrigger = engine::FindComponent<MissionTrigger>();
    RunFrames();

    gate.BeTriggered();
    RunFrames(29);
    EXPECT_THAT(gate.moveableDoor->Position(), IsAt(Vec3{0, 1, 0}));
    // The way stays blocked while the bars are still rising.
    EXPECT_TRUE(collider.Enabled());
    RunSeconds(0.6f);
    EXPECT_TRUE(gate.IsOpen());
    EXPECT_FALSE(collider.Enabled());
    // The character joins after the gate has opened, so entering the zone finds the mission over
    // and brings no banner.
    Place(Join(kMe, kLawn), Centre(kMissionCell));
    EXPECT_FALSE(ShowsBanner());

    gate.UnTrigger();
    RunSeconds(1.1f);
    EXPECT_THAT(gate.moveableDoor->Position(), IsAt(Vec3{0}));
    EXPECT_TRUE(collider.Enabled());
}

}  // namespace
