/*
 * Tests how the configuration tables are read into the global store and what lookups answer
 * afterwards. A typical test swaps in or hides resources, then runs InitGlobalData or builds one
 * table object directly on "Config/", and checks lookups and logged errors. The substitution has
 * to come first, because the load is what reads the tables. Two kinds of bad input are kept apart:
 * a missing or broken table leaves its data empty and the load goes on, while a duplicate key
 * throws and ends it.
 */
#include "data/global_prefabs.h"
#include "data/local_storage.h"
#include "data/store_test.h"
#include "data/template_keys.h"

namespace {

using engine::ResourceKind;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::Property;
using testing::ThrowsMessage;

// Carries both kinds of key, so one number is read as a buff type or as a prop type, depending on
// the folder its template is filed in.
struct Keyed : engine::Component, BuffKey, PropInHandKey {
    explicit Keyed(int key) : key(key) {}
    protoPB::EBombBuff GetBuffType() const override { return static_cast<protoPB::EBombBuff>(key); }
    protoPB::EPropType GetPropType() const override { return static_cast<protoPB::EPropType>(key); }

    int key;
};

// The builder holds its own copy of `key`, because it can run after this function has returned.
void RegisterKeyed(const std::string& path, int key) {
    engine::RegisterTemplate(path, [key](engine::Object& object) { object.Add<Keyed>(key); });
}

// Such a template can be found by its path, but has no component that would give it a key.
void RegisterEmpty(const std::string& path) {
    engine::RegisterTemplate(path, [](engine::Object&) {});
}

TEST_F(StoreTest, ShippedTablesLoadWithoutComplaint) {
    store.InitGlobalData();
    EXPECT_THAT(Errors(), IsEmpty());
    EXPECT_EQ(store.PawnData.GetPlayerPawnCfg().size(), 7);
    EXPECT_THAT(store.MallCfg.MallData(), Not(IsEmpty()));
    EXPECT_THAT(store.PropMakeData.Data(), Not(IsEmpty()));
    EXPECT_NE(store.GetStrings("Mission_0"), "");
    EXPECT_EQ(store.GetStrings("Mission_999"), "");

    // After InitGlobalData the store's own LevelData still answers 0. The second line shows that
    // the 0 does not come from the shipped table.
    EXPECT_EQ(store.LevelData.GetMaxBlood(1), 0);
    EXPECT_GT(LevelCfg("Config/").GetMaxBlood(1), 0);
}

TEST_F(StoreTest, RoomsAreListedFromTheHighestTypeDown) {
    ReplaceTable<protoPB::RoomCfgMap>("RoomCfg", R"(
        CfgMap { key: "a" value { Type: GTMelee SceneName: "Meadow" } }
        CfgMap { key: "b" value { Type: GTTutorial ShowName: "Learn" } }
        CfgMap { key: "c" value { Type: GTTeam } })");
    const RoomData rooms("Config/");

    const auto ofType = [](auto type) { return Property(&protoPB::RoomConfig::type, type); };
    // The file gives Melee, Tutorial, Team, so this order can come neither from the rows nor from
    // their keys a, b, c.
    EXPECT_THAT(rooms.GetAllRoomCfg(),
                ElementsAre(ofType(protoPB::GTTutorial), ofType(protoPB::GTTeam), ofType(protoPB::GTMelee)));
    EXPECT_THAT(rooms.GetRoomCfg("Meadow"), Pointee(ofType(protoPB::GTMelee)));
    EXPECT_THAT(rooms.GetRoomCfgByShowName("Learn"), Pointee(ofType(protoPB::GTTutorial)));
    EXPECT_EQ(rooms.GetRoomCfg(protoPB::GTHat), nullptr);
}

TEST_F(StoreTest, RankIsNamedByTheFirstRangeOfTheFileThatHoldsIt) {
    ReplaceTable<protoPB::RankCfgArray>("RankCfg", R"(
        CfgArray { Title: SilverTitle Name: "silver" RankRange { Min: 100 Max: 199 } }
        CfgArray { Title: BronzeTitle Name: "bronze" RankRange { Min: 0 Max: 150 } })");
    const RankConfig ranks("Config/");
    // The two ranges overlap from 100 to 150, and both ends of a range belong to it. Rank 100 fits
    // silver's 100 to 199 and bronze's 0 to 150, and gets "silver" because that row comes first in
    // the file. 99 fits bronze alone, while -1 and 200 fit neither and get an empty name.
    for (const auto& [rank, name] : std::map<int, std::string>{
             {-1, ""}, {0, "bronze"}, {99, "bronze"}, {100, "silver"}, {199, "silver"}, {200, ""}}) {
        EXPECT_EQ(ranks.GetRankName(rank), name) << rank;
    }
}

TEST_F(StoreTest, ShopKeepsTheOrderOfItsFile) {
    ReplaceTable<protoPB::MallList>("MallCfg", "Items { ID: 7 } Items { ID: 2 }");
    store.InitGlobalData();
    ASSERT_EQ(store.MallCfg.MallData().size(), 2U);
    EXPECT_EQ(store.MallCfg.MallData()[0].id(), 7);
    // Compares addresses: the lookup by ID must lead to the second element of the list itself, not
    // to a copy.
    EXPECT_EQ(store.MallCfg.GetMallItem(2), &store.MallCfg.MallData()[1]);
}

TEST_F(StoreTest, CharactersAreSortedAndFindTheirResources) {
    ReplaceTable<protoPB::PawnCfgArray>("AICfg", R"(
        Data { RoleType: RTThor Prefab: "Hammer" Image: "Thor" } Data { RoleType: RTHuman })");
    RegisterEmpty("Prefab/Role/Hammer");
    const PawnCfg pawns = PawnCfg::Load();

    // RTHuman is the second row of the file, yet must come first.
    EXPECT_EQ(pawns.GetPlayerPawnCfg().front().roletype(), protoPB::RTHuman);
    EXPECT_TRUE(pawns.GetPrefab(protoPB::RTThor));
    EXPECT_FALSE(pawns.GetPrefab(protoPB::RTWuKong));
    // The current character is no part of the table. It follows the default role in local storage,
    // so the same `pawns`, loaded earlier, now answers with Thor's row.
    LocalStorage::SetDefaultRole(protoPB::RTThor);
    EXPECT_EQ(pawns.GetCurPawnCfg()->prefab(), "Hammer");
    EXPECT_EQ(pawns.GetCurRoleImage().Path(), "Texture/Role/Thor");
}

TEST_F(StoreTest, PropsAreKeyedBySkillIdAndMissesAreLogged) {
    ReplaceTable<protoPB::SkillJsonArray>("PropCfg", R"(
        ItemList { SkillId: 1 PropType: Sword PrefabName: "Coin" TextureName: "Nowhere" }
        ItemList { SkillId: 2 LimtRoleType: RTThor })");
    ReplaceTable<protoPB::PropMaterialList>("PropMaterialCfg", R"(Data { Type: Wood Prefab: "Log" })");
    RegisterEmpty("Prefab/Prop/Coin");
    store.InitGlobalData();

    // SkillId decides, not PropType: the row with SkillId 1 says Sword but answers for Gold, and
    // the one with SkillId 2 answers for Shoes. Sword itself therefore has no row, and CanUse
    // refuses it below.
    EXPECT_TRUE(store.GetPropPrefab(protoPB::Gold));
    EXPECT_FALSE(store.GetPropPrefab(protoPB::Shoes));
    EXPECT_TRUE(store.PropCfg.CanUse(protoPB::RTHuman, protoPB::Gold));
    // LimtRoleType names RTThor in this row, so Thor may use the prop and the human may not. The
    // row for Gold names nobody and lets the human in.
    EXPECT_TRUE(store.PropCfg.CanUse(protoPB::RTThor, protoPB::Shoes));
    EXPECT_FALSE(store.PropCfg.CanUse(protoPB::RTHuman, protoPB::Shoes));
    EXPECT_FALSE(store.PropCfg.CanUse(protoPB::RTHuman, protoPB::Sword));

    EXPECT_FALSE(store.GetPropSprite(protoPB::Gold));
    EXPECT_FALSE(store.GetPropSprite(protoPB::Shoes));
    EXPECT_FALSE(store.PropMaterialData.GetTexture(protoPB::Rosin));
    EXPECT_FALSE(store.PropMaterialData.GetPrefab(protoPB::Wood));
    EXPECT_FALSE(store.PropMakeData.GetFormual(static_cast<protoPB::EPropType>(77)));
    // The five lookups just above log one line each, in the order they are made, and the failed
    // GetPropPrefab for Shoes logs none. The row for Shoes has no TextureName, hence the empty
    // path between the two colons.
    EXPECT_THAT(Errors(), ElementsAre("load image failed:Texture/Prop/Nowhere:Gold",
                                      "load image failed::Shoes", "cant find prop material :Rosin",
                                      "cant find prefab:Prefab/PropMaterial/Log", "cant find prop type :77"));
}

TEST(PropConfigTest, FieldNamesMustMatchExactly) {
    // Empty text means no field, whereas an unknown name, even one that differs only in case,
    // throws.
    EXPECT_EQ(PropConfig::GetBufferRoleField(""), protoPB::RfNone);
    EXPECT_EQ(PropConfig::GetBufferRoleField("RfSpeed"), protoPB::RfSpeed);
    EXPECT_THROW(PropConfig::GetBufferRoleField("rfspeed"), std::invalid_argument);
}

TEST_F(StoreTest, MissingTablesAreLoggedAndLeftEmpty) {
    for (const std::string name :
         {"RoomCfg", "PropMakeCfg", "MallCfg", "RankCfg", "PropMaterialCfg", "AICfg", "PropCfg"}) {
        HideResource(ResourceKind::Table, "Config/" + name);
    }
    HideResource(ResourceKind::Text, "Config/Strings");
    store.InitGlobalData();

    // Eight resources are hidden but six lines are expected, in the order of loading: a missing
    // PropCfg or Strings adds none.
    EXPECT_THAT(Errors(),
                ElementsAre("load RoomCfg failed !", "PropMakeCfg is null", "load mallconfig failed !",
                            "load rankcfg failed !", "PropMaterialCfg is null", "AICfg is null"));
    EXPECT_EQ(store.PawnData.GetCurPawnCfg(), nullptr);
    EXPECT_EQ(store.GetStrings("Mission_0"), "");
}

TEST_F(StoreTest, TableThatBreaksOffIsNamedAndNotHalfUsed) {
    const auto whole = Proto<protoPB::MallList>("Items { ID: 1 }").SerializeAsString();
    // Item 1 is complete before the stray bytes, so a parser may already have stored it when it
    // fails. The lookup must find nothing all the same.
    ReplaceResource(ResourceKind::Table, "Config/MallCfg", whole + "\x0a\x7f");
    store.InitGlobalData();

    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Config/MallCfg")));
    EXPECT_EQ(store.MallCfg.GetMallItem(1), nullptr);
    // Characters are loaded after the shop, so finding one shows that the load went on.
    EXPECT_NE(store.PawnData.GetPawnCfg(protoPB::RTHuman), nullptr);
}

TEST_F(StoreTest, DuplicateKeyEndsTheLoadAtItsTable) {
    ReplaceTable<protoPB::RankCfgArray>("RankCfg",
                                        "CfgArray { Title: GoldTitle } CfgArray { Title: GoldTitle }");
    EXPECT_THAT([&] { store.InitGlobalData(); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("Config/RankCfg")));
    // The exception leaves the store partly filled: rooms come before ranks and stay usable, while
    // the characters, which come later, are not reached.
    EXPECT_NE(store.RoomCfg.GetRoomCfg(protoPB::GTMelee), nullptr);
    EXPECT_EQ(store.RankData.GetRankName(0), "");
    EXPECT_FALSE(store.PawnData.GetPrefab(protoPB::RTHuman));
}

TEST_F(StoreTest, TemplatesAreFiledUnderTheKeysOfTheirComponents) {
    RegisterKeyed("Prefab/Ember/BuffProp/Boot", protoPB::BBSpeed);
    RegisterEmpty("Prefab/Ember/BuffProp/Scenery");
    RegisterKeyed("Prefab/Prop/PropInHand/Blade", protoPB::Sword);
    RegisterEmpty("Prefab/ParticleEffect/HealEffect");
    RegisterEmpty("Prefab/ParticleEffect/Ember/Dash");
    store.InitGlobalData();

    // Scenery has no key component and is left out of the map.
    EXPECT_THAT(Global::GetBuffProp(), ElementsAre(Key(protoPB::BBSpeed)));
    EXPECT_TRUE(store.PropInHandPrefab(protoPB::Sword));
    EXPECT_FALSE(store.PropInHandPrefab(protoPB::Gold));
    EXPECT_TRUE(store.GetPropEffectPrefab(protoPB::ZhiXueCao));
    // Dash lies in the Ember subfolder, which the lookup for props must not reach into.
    EXPECT_FALSE(store.GetPropEffectPrefab("Dash"));
    EXPECT_TRUE(store.GetRoleSkillEffectPrefab("Dash"));

    // The next call has to see a template registered after the first call, and must throw rather
    // than choose between two with the same key.
    RegisterKeyed("Prefab/Ember/BuffProp/OtherBoot", protoPB::BBSpeed);
    EXPECT_THROW(Global::GetBuffProp(), std::invalid_argument);
}

TEST_F(StoreTest, FirstGlobalPrefabsOutlivesItsSceneAndIsNeverReplaced) {
    engine::RegisterScene("First",
                          [](engine::Object& scene) { scene.AddChild("Prefabs").Add<GlobalPrefabs>(); });
    engine::LoadScene("First");
    RunFrames();
    const auto first = GlobalPrefabs::Instance();

    // The scene's builder runs again and adds another GlobalPrefabs, which must give way to the
    // one already there.
    engine::LoadScene("First");
    RunFrames();
    EXPECT_TRUE(first);
    EXPECT_EQ(GlobalPrefabs::Instance(), first);
}

TEST_F(StoreTest, EveryTeamNumberHasOneOfTheSixColours) {
    store.InitGlobalData();
    const engine::Color red{1, 0, 0, 1};
    const engine::Color magenta{1, 0, 1, 1};
    const engine::Color colours[] = {red,          {0, 0, 1, 1},          {1, 0.92156863f, 0.015686275f, 1},
                                     {0, 1, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, magenta};
    // kTeamColors also bounds the index into `colours`, so the two must stay equally long.
    for (int team = 0; team < Global::kTeamColors; ++team) EXPECT_EQ(Global::GetColor(team), colours[team]);
    // Numbers wrap round in both directions: 6 gives index 0, 11 gives 5, and -1 gives 5 too,
    // where a bare % would leave -1.
    EXPECT_EQ(Global::GetColor(6), red);
    EXPECT_EQ(Global::GetColor(11), magenta);
    EXPECT_EQ(Global::GetColor(-1), magenta);
    // The lowest int cannot be negated without overflow. Its remainder by 6 is -2, which wraps to
    // 4.
    EXPECT_EQ(Global::GetColor(std::numeric_limits<int>::min()), Global::GetColor(4));
}

}  // namespace
