/*
 * Runs whole matches to check that the scene agrees with the server's tables and that bad input
 * costs no more than the thing it names: unknown cells, departed players, odd character types,
 * faulty templates. Tests that need other settings change them with EditTable before Begin,
 * because the tables are read as the client starts. The others begin a match, send events and then
 * read roles, objects, sounds and the error log. SendEverything is their common barrage for one
 * player and one cell. The last test needs no match and checks how numbers are read from object
 * names.
 */
#include <climits>

#include "data/table_file.h"
#include "match/arena_test.h"
#include "match/characters/operation_component.h"
#include "match/grid/hat.h"
#include "match/items/prop.h"
#include "match/scene/map_prop_comp.h"
#include "match/scene/numbered_name.h"

namespace {

using engine::Key;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class GameSceneTest : public ArenaTest {
protected:
    /// Rewrites a table that the client reads as it starts.
    template <class Table, class Change>
    static void EditTable(const std::string& path, Change change) {
        // Starts from the table as it stands, so a test changes just the entries it cares about
        // and the rest stays valid.
        auto table = ReadTable<Table>(path, {});
        change(table);
        ReplaceResource(engine::ResourceKind::Table, path, table.SerializeAsString());
    }

    /// Every operation and event that names a player, a cell or both.
    void SendEverything(int player, int cell) {
        // Texts may use {0} for the player and {1} for the cell, or {} in that order; an argument
        // without a placeholder is ignored. Texts that use braces of their own must double them.
        // fmt::runtime is needed because the text is a parameter and cannot be checked at compile
        // time.
        const auto with = [&](const char* text) { return fmt::format(fmt::runtime(text), player, cell); };
        Drop(player, cell);
        // The largest 32-bit power and a speed that is not a number go along, so that the values
        // are as extreme as the cells.
        Pickup(player, "Power: 2147483647 Speed: nan", cell);
        server.SendOperation(player, protoPB::OpSkill, Proto<protoPB::SkillNewPosEffect>(with("GID: {1}")));
        Event<protoPB::GEOpHat>(protoPB::Evt_OpHat, with("OpRole: {} GID: {} IsPickUp: true NewSpeed: inf"));
        // IsPickUp is left out here and so reads as false, the opposite of the event before.
        Event<protoPB::GEOpHat>(protoPB::Evt_OpHat, with("OpRole: {} GID: {}"));
        Event<protoPB::GEOnSkillDone>(protoPB::Evt_SkillEffectDone, with("OpRole: {}"));
        Event<protoPB::GEBufferStateDone>(protoPB::Evt_ChangeBufferState, with("RoleId: {} PropTyep: Shoes"));
        Blast(with("Bombs: {1} FrezzeRoles {{ RoleID: {0} GID: {1} }} DestroyPropNodes: {1}"));
        Event<protoPB::GERoleDead>(protoPB::Evt_RoleDead,
                                   with("RoleID: {0} GID: {1} Props {{ GID: {1} Buff: BBPower }}"));
        Revive(player, cell);
    }
};

TEST_F(GameSceneTest, EachArenaHasTheWallsAndCratesThatTheServerReads) {
    for (const auto type : {protoPB::GTMelee, protoPB::GTTeam, protoPB::GTHat}) {
        // Gives each game type a freshly started client, so nothing carries over from the match
        // before.
        RelaunchGame();
        // An empty map stands for the game type's own. The error log is checked at the end, once
        // the match has run for a while.
        Begin({.type = type, .map = {}, .annCell = 0, .boCell = 194});
        std::map<protoPB::ETiledNodeType, std::vector<int>> cells;
        // Cells are gathered in rising order and compared in order, so the tables must list theirs
        // in rising order too.
        for (int cell = 0; Grid().IsInRange(cell); ++cell)
            cells[Map().GetNodeState(cell)->NodeType()].push_back(cell);
        EXPECT_THAT(cells[protoPB::TNTLock], testing::ElementsAreArray(Grid().CurTiledCfg().locknodes()));
        EXPECT_THAT(cells[protoPB::TNTDestructible],
                    testing::ElementsAreArray(Grid().CurTiledCfg().destructiblenodes()));
        // These maps have 15 cells a row: 194 = 12 * 15 + 14, which puts the middle of the cell at
        // x 14.5 and z 12.5.
        EXPECT_THAT(Find("Human-2").Position(), IsAt(14.5f, 0, 12.5f));
        RunSeconds(13);
        EXPECT_THAT(TakeSounds(),
                    Contains("Sounds/" + Global::Instance().GameData->RoomCfg->backgroundsound()));
        EXPECT_THAT(Errors(), IsEmpty());
    }
}

TEST_F(GameSceneTest, AResultEndsTheMatchAndAnotherCanFollow) {
    Begin({});
    // This result names player 0, not the local player, and must neither end the match nor touch
    // the gold.
    Event<protoPB::GameResult>(protoPB::Evt_GameOver, "RoleID: 0 CurGold: 1");
    EXPECT_FALSE(ShowsText("游戏结束"));
    Event<protoPB::GameResult>(protoPB::Evt_GameOver, "RoleID: 1 CurGold: 530");
    EXPECT_TRUE(ShowsText("游戏结束"));
    EXPECT_EQ(Global::Instance().RoleInfo->Gold(), 530);

    TapKey(Key::Enter);
    AwaitScene("Lobby");
    OpenScene("Melee");
    // A bomb here shows that server messages reach the second match's scene.
    Drop(kAnn, 11);
    EXPECT_THAT(CellsOf("Bomb"), ElementsAre(11));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(GameSceneTest, WhoeverLeavesLeavesNothingBehindAndHearsNothingMore) {
    Begin({});
    // The local player leaves last, so both the removal of another player and that of one's own
    // character are covered. Being trapped first gives each something extra to leave behind.
    for (const int player : {kBo, kAnn}) {
        Trap(player, 44);
        Event<protoPB::GEExitRoom>(protoPB::Evt_RoleExitRoom, fmt::format("RoomID: {}", player));
        EXPECT_EQ(Scene().GetRole(player), nullptr);
        SendEverything(player, 44);
    }
    // Throws away what was sent so far, so that the empty list below speaks of the three keys
    // alone.
    server.TakeCommands();
    for (const Key key : {Key::Up, Key::Space, Key::Q}) TapKey(key);
    RunSeconds(3);

    EXPECT_THAT(server.TakeCommands(), IsEmpty());
    // Bombs of departed players are not laid, so the blast in SendEverything finds cell 44 empty,
    // once for each of the two.
    EXPECT_THAT(Errors(), ElementsAre("bomb is null: no bomb lies on cell 44",
                                      "bomb is null: no bomb lies on cell 44"));
    EXPECT_THAT(CellsOf("RedCross"), IsEmpty());
    EXPECT_FALSE(ShowsText("Ann") || ShowsText("Bo"));
}

TEST_F(GameSceneTest, CellsOffTheMapMoveNobody) {
    Begin({.annCell = 5000, .annType = protoPB::RTThor, .boType = protoPB::RTThor});
    // The map's cells run from 0 to 99: -1 and 100 are the nearest misses, and the int limits
    // would overflow careless arithmetic.
    for (const int cell : {-1, 100, INT_MAX, INT_MIN}) {
        SendEverything(kAnn, cell);
        SendEverything(kBo, cell);
    }
    // Ann's starting cell, 5000, is off the map as well, and she stands on cell 0 instead.
    EXPECT_THAT(Where(kAnn), IsAt(0.5f, 0, 0.5f));
    EXPECT_THAT(Where(kBo), IsAt(5.5f, 0, 5.5f));
    EXPECT_THAT(CellsOf("Bomb"), IsEmpty());
}

TEST_F(GameSceneTest, AnUnknownCharacterTypeCostsOnlyThatCharacter) {
    Begin({.annType = static_cast<protoPB::ERoleType>(42)});
    // There is no local character to act on the key, and pressing it must still do no harm.
    TapKey(Key::Space);
    EXPECT_EQ(Scene().LocalRole(), nullptr);
    EXPECT_THAT(Scene().GetAllRoleExcept(kAnn), SizeIs(1));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(GameSceneTest, AFaultyHatPileOrCharacterTemplateCostsOnlyItself) {
    EditTable<protoPB::PawnCfgArray>("Config/AICfg", [](auto& pawns) {
        for (auto& pawn : *pawns.mutable_data()) {
            // Gives Bo's type a template that does not yield a usable character.
            if (pawn.roletype() == protoPB::RTThor) pawn.set_prefab("OperateRangeComp");
        }
    });
    EditTable<protoPB::RoomCfgMap>("Config/RoomCfg", [](auto& rooms) {
        for (auto& [name, room] : *rooms.mutable_cfgmap()) {
            *room.add_hatdata() = Proto<protoPB::HatDataCfg>("Team: 0 HatArea: 100 HatCount: 2");
        }
    });
    Begin({.type = protoPB::GTHat,
           .map = {},
           .annCell = 62,
           .boCell = 132,
           .boType = protoPB::RTThor,
           .keepLog = true});
    // Both errors arise while the match is being set up, so they can be read just because keepLog
    // is set.
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("HatData names team 0 twice"), HasSubstr("player 2")));
    EXPECT_EQ(Scene().GetRole(kBo), nullptr);
    EXPECT_THAT(engine::FindComponents<Hat>(), SizeIs(6));

    Drop(kAnn, 62);
    EXPECT_THAT(CellsOf("Bomb"), ElementsAre(62));
    KeyDown(Key::Up);
    RunFrames(10);
    // Cell 62 lies in row 4 of a map 15 cells wide, so Ann starts at z 4.5 and has plainly moved.
    EXPECT_GT(Where(kAnn).z, 4.6f);
}

TEST_F(GameSceneTest, ACharacterThatFailsHalfWayThroughItsMakingCostsOnlyItself) {
    // A character with its label but no model, which it needs as it enters the match.
    if (!engine::LoadTemplate("Prefab/Role/Hollow")) {
        engine::RegisterTemplate("Prefab/Role/Hollow", [](engine::Object& object) {
            object.Add<Role>().roleTopPrefab = engine::LoadTemplate("Prefab/Ember/RoleTop");
        });
    }
    EditTable<protoPB::PawnCfgArray>("Config/AICfg", [](auto& pawns) {
        for (auto& pawn : *pawns.mutable_data()) {
            if (pawn.roletype() == protoPB::RTThor) pawn.set_prefab("Hollow");
        }
    });
    // Ann's is made first, so what follows it shows whether the match went on.
    Begin({.annType = protoPB::RTThor, .keepLog = true});
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("player 1")));
    RunFrames(2);
    EXPECT_THAT(Errors(), SizeIs(1)) << "nothing of it steps";
    // Bo's is the one role left: the half-made character is gone, and the next line looks for its
    // label as well.
    EXPECT_THAT(engine::FindComponents<Role>(), SizeIs(1));
    EXPECT_FALSE(ShowsText("Ann"));
    ASSERT_NE(Scene().GetRole(kBo), nullptr);
    EXPECT_TRUE(ShowsText("Bo"));

    BoMoves(EDirection::Right, 5.5f, 5.5f);
    RunFrames(10);
    EXPECT_GT(Where(kBo).x, 5.6f);
    Drop(kBo, 57);
    EXPECT_THAT(CellsOf("Bomb"), ElementsAre(57));
    RunSeconds(13);
    EXPECT_THAT(TakeSounds(), Contains("Sounds/" + Global::Instance().GameData->RoomCfg->backgroundsound()));
}

TEST_F(GameSceneTest, PropsAndMaterialsStandOnTheGroundUnderTheirIds) {
    Begin({});
    const auto spawn = [&](const std::string& text) {
        Event<protoPB::GESpawnProp>(protoPB::Evt_SpawnProp, "NewProp {" + text + "}");
    };
    // Ids 4 and 5 are tried repeatedly. The second prop 4 is ignored, so its count stays 3. Prop 5
    // never comes about: one message lacks a position, one has an unknown type, and one has no
    // Prop at all and is dropped without an error.
    spawn("PropId: 4 Prop { PropType: Gold Count: 3 } Position { X: 2.5 Y: 7 }");
    spawn("PropId: 4 Prop { PropType: Gold Count: 8 } Position {}");
    spawn("PropId: 5 Prop { PropType: Gold }");
    spawn("PropId: 5 Prop { PropType: 77 } Position {}");
    spawn("PropId: 5 Position {}");
    Event<protoPB::MapMaterial>(protoPB::Evt_SpawnMaterial,
                                "MaterialId: 6 Material { Type: Wood } Position {}");

    MapPropComp& props = Scene().PropMap();
    ASSERT_TRUE(props.GetProp(4));
    EXPECT_EQ(props.GetProp(4)->Require<Prop>().Count, 3);
    const engine::Bounds bounds = props.GetProp(4)->Require<engine::BoxCollider>().WorldBounds();
    // The message's Y becomes the world's z. The height is half the collider's own, so the
    // underside rests on the ground whatever the model's size.
    EXPECT_THAT(bounds.Center(), IsAt(2.5f, bounds.Size().y / 2, 7));
    EXPECT_THAT(Errors(), ElementsAre("protoPB.MapProp has no Position", "prop prefab is null:77"));
    EXPECT_FALSE(props.RemoveProp(5));
    // Materials are kept under ids in the same store as props.
    EXPECT_TRUE(props.RemoveProp(6));
}

TEST_F(GameSceneTest, RequestsNameWhereTheCharacterStandsAndFaces) {
    Begin({.annCell = 21});
    RoleOf(kAnn).OpComp->Operate(protoPB::OperatePickUp, protoPB::Prop, 4);
    const auto requests = server.TakeOperations<protoPB::OpTarget>(protoPB::OperatePickUp);
    ASSERT_THAT(requests, SizeIs(1));
    // Cell 21 is (1, 2), so its middle is X 1.5, and Y carries the world's z of 2.5.
    EXPECT_EQ(requests[0].ShortDebugString(), "Items { TargetType: Prop TargetID: 4 } X: 1.5 Y: 2.5");

    for (const EDirection drt : kGroundDirections) {
        RoleOf(kAnn).Move(drt);
        // Stopping must not wipe out the facing, which the skill request sends as its direction.
        RoleOf(kAnn).Move(EDirection::Stop);
        RoleOf(kAnn).UseSkill();
        const auto uses = server.TakeOperations<protoPB::OpUseSkill>(protoPB::OpSkill);
        ASSERT_THAT(uses, SizeIs(1));
        EXPECT_EQ(uses[0].direction(), static_cast<int>(drt));
    }
}

TEST(NumberedNameTest, ReadsOnlyANumberAfterTheFirstDash) {
    EXPECT_EQ(NumberInName("crate-37"), 37);
    EXPECT_EQ(NumberInName("crate-37-9"), 37);
    // The number must fill the stretch between the first dash and the next dash or the end, and
    // must fit an int; a sign, a stray letter or nothing at all there gives no number.
    for (const char* name : {"crate", "crate-", "crate-3x", "crate--1", "crate-99999999999"}) {
        EXPECT_EQ(NumberInName(name), std::nullopt) << name;
    }
}

}  // namespace
