/*
 * Plays short matches against a scripted server and checks pickups, gold, charms, traps and the
 * sensor that offers a character its next target. The tests send server messages or build objects
 * from the prefab tables, step frames by hand, then read the scene or the operations the client
 * sent back. One test instead walks the config tables and instantiates what they name, and the
 * last drives a mover component directly.
 */
#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "match/characters/movement_component.h"
#include "match/characters/op_range_comp.h"
#include "match/grid/tiled_map_manager.h"
#include "match/items/bomb_buff_prop.h"
#include "match/items/prop.h"
#include "match/sparring_test.h"
#include "match/triggers/trigger_manager.h"

namespace {

using engine::Object;
using engine::Vec3;
using testing::IsEmpty;
using testing::SizeIs;

class ItemsTest : public SparringTest {
protected:
    // The type is both put into the message text and searched for in the scene, so it must be an
    // enum name and the object's name at once.
    Object& SpawnProp(const std::string& type) {
        server.SendEvent(
            protoPB::Evt_SpawnProp,
            Proto<protoPB::GESpawnProp>(
                "NewProp { PropId: 5 Position { X: 5.5 Y: 4.5 } Prop { PropType: " + type + " } }"));
        return Find(type);
    }

    // Samples after each frame, so the starting height does not count. The maximum starts at 0, so
    // an object that stays below ground yields 0.
    float HighestWithin(const Object& object, float seconds) {
        float highest = 0;
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            RunFrames();
            highest = std::max(highest, object.Position().y);
        }
        return highest;
    }
};

TEST_F(ItemsTest, OnlyTheLocalCharacterAsksForAPickupOnceForEachTouch) {
    Role& me = Join(kMe, kLawn);
    Scene().TiledMapMng->SpawnBuffProp(protoPB::BBPower, 50);
    Place(Join(kRival, 52), Centre(50));
    Place(me, Centre(49) + Vec3{0.2f, 0, 0});
    EXPECT_THAT(server.TakeOperations<protoPB::PickBombBuffProp>(protoPB::PickUpBuff), IsEmpty());

    // On, off and on again makes two touches, hence two requests. The pickup still shows
    // afterwards: touching it asks the server and does not remove it.
    for (const int cell : {50, kLawn, 50}) Place(me, Centre(cell));
    const auto picks = server.TakeOperations<protoPB::PickBombBuffProp>(protoPB::PickUpBuff);
    ASSERT_THAT(picks, SizeIs(2));
    EXPECT_EQ(picks[1].gid(), 50);
    EXPECT_TRUE(IsShown("Power"));
}

TEST_F(ItemsTest, LostPickupArcsToItsCell) {
    BombBuffProp& prop = *Scene().TiledMapMng->SpawnBuffProp(protoPB::BBSpeed, kLawn);
    prop.DropOut(Centre(50), Centre(kLawn));
    EXPECT_NEAR(HighestWithin(prop.Self(), 2), 3.35f, 1e-3f);
    EXPECT_THAT(prop.Self().Position(), IsAt(Centre(kLawn) + Vec3{0, 0.5f, 0}));
}

TEST_F(ItemsTest, GoldStartsTurningAfterASecond) {
    Object& gold = SpawnProp("Gold");
    RunSeconds(0.9f);
    EXPECT_TRUE(engine::SameRotation(gold.Rotation(), engine::kNoRotation));
    // At 1.25 seconds in all, a turn begun at 1 second has run for about 0.25; 45 degrees in that
    // time is 180 a second.
    RunSeconds(0.35f);
    EXPECT_TRUE(engine::SameRotation(gold.Rotation(), engine::Yaw(45)));
    EXPECT_EQ(gold.Require<Prop>().TargetID, 5);
}

TEST_F(ItemsTest, CharmLeapsUntouchableThenBobs) {
    Object& charm = SpawnProp("FuYellowFire");
    const auto& collider = charm.Require<engine::Collider>();
    RunFrames();
    EXPECT_FALSE(collider.Enabled());
    EXPECT_GT(HighestWithin(charm, 1), 10);
    ASSERT_TRUE(RunUntil([&] { return collider.Enabled(); }, 2));
    EXPECT_THAT(charm.Scale(), IsAt(Vec3{1}));

    const float rest = charm.Position().y;
    EXPECT_EQ(HighestWithin(charm, 0.9f), rest);
    EXPECT_FLOAT_EQ(HighestWithin(charm, 1.2f), rest + 3);
    EXPECT_TRUE(RunUntil([&] { return charm.Position().y == rest; }, 2));
}

TEST_F(ItemsTest, TrapIsReportedByItsVictimAndFiresOnTheEcho) {
    Role& me = Join(kMe, kLawn);
    auto& trap = Global::Instance()
                     .GetPropTriggerPrefab(protoPB::FuYellowFire)
                     .Instantiate(Centre(50))
                     .Require<PropTrigger>();
    trap.SetData(kMe, 9, protoPB::FuYellowFire);
    Scene().SceneTriggerMng().AddPropTrigger(trap);
    Place(Join(kRival, 52), Centre(50));
    for (const int cell : {50, kLawn}) Place(me, Centre(cell));
    EXPECT_THAT(server.TakeOperations<protoPB::OpPropTrigger>(protoPB::OnPropTrigger), IsEmpty());

    // Until now the trap was the local player's own, which reports neither its owner nor the rival
    // standing on it. Now the local player is the victim.
    trap.OpRoleID = kRival;
    Place(me, Centre(50));
    const auto steps = server.TakeOperations<protoPB::OpPropTrigger>(protoPB::OnPropTrigger);
    ASSERT_THAT(steps, SizeIs(1));
    EXPECT_EQ(steps[0].ShortDebugString(), "PropTriggerID: 9 RoleID: 1 X: 6.5 Y: 4.5");

    // Stepping on the trap just sent a report. The echo sets off the effect and destroys the trap,
    // so the reference is dead from here on.
    server.SendOperation(kMe, protoPB::OnPropTrigger, Proto<protoPB::OpPropTriggerRes>("PropTriggerID: 9"));
    EXPECT_THAT(Find("FireBoom").Position(), IsAt(Vec3{6.5f, 0.2f, 4.5f}));
    EXPECT_THAT(engine::FindComponents<PropTrigger>(), IsEmpty());
}

TEST_F(ItemsTest, EverythingThatTheTablesNameHasATemplateAndAModel) {
    Global& store = Global::Instance();
    std::vector<engine::Template> named{store.PropInHandPrefab(protoPB::Sword),
                                        store.PropInHandPrefab(protoPB::SmallGun)};
    for (const auto& [type, row] : store.PropCfg.AllProps()) {
        if (!row.prefabname().empty()) named.push_back(store.GetPropPrefab(type));
        if (!row.effectanime().empty()) named.push_back(store.GetPropEffectPrefab(row.effectanime()));
    }
    // Starts past the enum's zero value and asks for each number up to the maximum, so a gap in
    // the enum would be asked for too.
    for (int type = 1; type <= protoPB::EPropMaterial_MAX; ++type) {
        named.push_back(store.PropMaterialData.GetPrefab(static_cast<protoPB::EPropMaterial>(type)));
    }
    for (const auto type : {protoPB::FuYellowThunder, protoPB::ZhiXueCao})
        named.push_back(store.GetPropEffectPrefab(type));
    for (const auto& [type, prefab] : Global::GetBuffProp()) named.push_back(prefab);

    for (const engine::Template& prefab : named) prefab.Instantiate();
    for (auto* mesh : engine::FindComponents<engine::MeshRenderer>())
        EXPECT_TRUE(mesh->GetModel()) << mesh->ModelName();
}

TEST_F(ItemsTest, RangeSensorCyclesThroughWhatLiesAhead) {
    Role& me = Join(kMe, kLawn);
    auto& range = Global::Instance().GetRoleOpRangePrefab().Instantiate(me.Self()).Require<OpRangeComp>();
    range.InitOpRangeComp(me, 3);
    const auto lay = [&](float ahead) {
        Object& shoes =
            Global::Instance().GetPropPrefab(protoPB::Shoes).Instantiate(me.Self().ToWorld({0, 0.5f, ahead}));
        RunFrames(2);
        return &shoes;
    };
    lay(-1);
    EXPECT_EQ(range.GetNearestObj(), nullptr);

    Object* first = lay(2.5f);
    Object* second = lay(1);
    Object* third = lay(2);
    // The order is that of arrival, not of distance: 2.5, 1, 2, then 2.5 again. Each call moves
    // the cycle on by one.
    for (Object* expected : {first, second, third, first}) EXPECT_EQ(range.GetNearestObj(), expected);

    third->Require<Prop>().BecomeTarget();
    third->SetPosition({-9, 0, -9});
    RunFrames(2);
    EXPECT_FALSE(third->Require<Prop>().IsBeTarget());
    // Plain cycling would give the second object here; losing the third starts the round again at
    // the first.
    EXPECT_EQ(range.GetNearestObj(), first);
    // No frame runs after this, so the sensor must itself pass over an object already destroyed.
    second->DestroyNow();
    EXPECT_EQ(range.GetNearestObj(), first);
}

TEST_F(ItemsTest, VelocityMoverJumpsWhenFarOffThenWalksOntoItsGoal) {
    Role& pawn = Join(kRival, kLawn);
    auto& mover = pawn.Self().Add<MovementComponent>();
    mover.Init(pawn, 2, {1, 0, 1});
    mover.UpdateMoveData({2, 0, 0}, {8, 0, 1}, {10, 0, 1});
    // The reported move starts at x 8, 7 away from the x 1 given to Init, so one frame puts the
    // pawn there. Speed 2 adds 1 in 30 frames; two more seconds would add 4 but end at the goal.
    RunFrames();
    EXPECT_THAT(pawn.Self().Position(), IsAt(Vec3{8, 0, 1}));
    RunFrames(30);
    EXPECT_THAT(pawn.Self().Position(), IsAt(Vec3{9, 0, 1}));
    EXPECT_EQ(pawn.GetMeshDirection(), EDirection::Right);
    RunSeconds(2);
    EXPECT_THAT(pawn.Self().Position(), IsAt(Vec3{10, 0, 1}));
}

}  // namespace
