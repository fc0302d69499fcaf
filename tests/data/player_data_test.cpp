#include <filesystem>

#include "data/local_storage.h"
#include "data/store_test.h"
#include "engine/io/files.h"
#include "engine/io/settings.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(StoreTest, ProfileOwnsOneCharacterForEachByte) {
    RoleInfoData profile(Proto<protoPB::RoleData>(R"(Gem: 3 RoleTypes: "\x01\x03\xc8")"));
    EXPECT_TRUE(profile.HasRoleType(protoPB::RTThor));
    EXPECT_TRUE(profile.HasRoleType(static_cast<protoPB::ERoleType>(200)));
    EXPECT_FALSE(profile.HasRoleType(protoPB::RTOldMan));

    profile.AddRoleType(protoPB::RTOldMan);
    EXPECT_TRUE(profile.HasRoleType(protoPB::RTOldMan));
    profile.AddRoleType(protoPB::RTOldMan);
    EXPECT_THAT(Errors(), ElementsAre("unlock exist role type"));

    profile.UpdateInfo(Proto<protoPB::GameResult>("WinRank: 1 CurRank: 20 WinGold: 2 CurGold: 40"));
    EXPECT_EQ(std::tuple(profile.Rank(), profile.Gold(), profile.Gem()), std::tuple(20, 40, 3));
}

TEST_F(StoreTest, MatchDataGivesEachPlayerTheCellThatTheServerNamed) {
    store.InitGlobalData();
    std::vector players{Proto<protoPB::RoleInfoInRoom>("ID: 1"),
                        Proto<protoPB::RoleInfoInRoom>(R"(ID: 2 Name: "Bo" Team: 5)")};
    const auto start = Proto<protoPB::StartGameData>(
        "GameType: GTHat RoleInfo { RoleId: 4 GID: 9 } RoleInfo { RoleId: 2 GID: 37 }");
    const InGameData match(start, players);

    EXPECT_EQ(match.RoleDataDict.at(1).GetInitGID(), 0);
    EXPECT_EQ(match.RoleDataDict.at(2).GetInitGID(), 37);
    EXPECT_EQ(match.RoleDataDict.at(2).Team, 5);
    EXPECT_THAT(Errors(), ElementsAre("cant find role 4 in RoleDataDict"));
    EXPECT_FALSE(InGameData(protoPB::GTNone).RoomCfg);

    ClearLog();
    const InGameData nobody(start, {});
    EXPECT_EQ(nobody.RoomCfg.value().type(), protoPB::GTHat);
    EXPECT_TRUE(nobody.RoleDataDict.empty());
    EXPECT_THAT(Errors(), testing::IsEmpty());

    players.push_back(players.front());
    EXPECT_THROW(InGameData(start, players), std::invalid_argument);
}

TEST_F(StoreTest, ReloadKeepsTheProfileAndTheMatch) {
    store.InitGlobalData();
    store.InitRoleInfos(Proto<protoPB::RoleData>("Gold: 7"));
    store.GameData.emplace(protoPB::GTHat);
    HideResource(engine::ResourceKind::Table, "Config/RoomCfg");
    store.InitGlobalData();

    EXPECT_EQ(store.RoomCfg.GetRoomCfg(protoPB::GTHat), nullptr);
    EXPECT_EQ(store.RoleInfo.value().Gold(), 7);
    EXPECT_EQ(store.GameData.value().RoomCfg.value().scenename(), "Hat");
}

TEST_F(StoreTest, RegistrationReplacesEverySettingAndKeepsTheTokenPrivate) {
    LocalStorage::SetCookie("old");
    LocalStorage::SetDefaultRole(protoPB::RTThor);
    LocalStorage::SetDefaultServerAddress("elsewhere");
    EXPECT_FALSE(LocalStorage::IsInited());

    LocalStorage::SetInitFlag("Ann", "secret");
    EXPECT_THAT(LogLines(), Each(Not(HasSubstr("secret"))));
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(DataFolder() + "/settings.json").permissions(),
              perms::owner_read | perms::owner_write);

    Relaunch();
    EXPECT_TRUE(LocalStorage::IsInited());
    EXPECT_EQ(LocalStorage::GetCookie(), "secret");
    EXPECT_EQ(LocalStorage::GetPlayerName(), "Ann");
    EXPECT_EQ(LocalStorage::GetDefalutServerAddress(), "127.0.0.1:9001");
    EXPECT_FALSE(engine::Settings::Get().Has("RoleType"));
    EXPECT_EQ(LocalStorage::GetDefaultRole(), protoPB::RTHuman);
    EXPECT_TRUE(engine::Settings::Get().Has("RoleType"));
}

TEST_F(StoreTest, RegistrationReachesTheFileInOneStep) {
    LocalStorage::SetInitFlag("Ann", "first");
    const auto readFile = [this] { return engine::ReadFile(DataFolder() + "/settings.json"); };
    const auto before = readFile();

    // The last of its changes writes a log line, at which a crash must still find the old account whole.
    std::optional<std::string> midway;
    const engine::LogRedirect peek([&](engine::LogLevel, std::string_view) { midway = readFile(); });
    LocalStorage::SetInitFlag("Bo", "second");
    EXPECT_EQ(midway, before);
    EXPECT_NE(readFile(), before);
}

}  // namespace
