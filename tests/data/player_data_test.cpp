#include <filesystem>

#include <nlohmann/json.hpp>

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

TEST_F(StoreTest, RegistrationReplacesThisServersLoginAndKeepsTheTokenPrivate) {
    LocalStorage::SetBuiltInServerAddress("127.0.0.1:9001");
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
    // The character is the device's; an account that does not own it plays the one that every account owns.
    EXPECT_EQ(LocalStorage::GetDefaultRole(), protoPB::RTThor);
    store.InitRoleInfos(Proto<protoPB::RoleData>(R"(RoleTypes: "\x01")"));
    EXPECT_EQ(LocalStorage::GetDefaultRole(), protoPB::RTHuman);
    EXPECT_EQ(engine::Settings::Get().GetInt("RoleType"), protoPB::RTThor);
}

TEST_F(StoreTest, EachServerKeepsItsOwnLogin) {
    // As a client that kept one login wrote it, after registering on its own machine.
    const std::string file = DataFolder() + "/settings.json";
    const std::string before =
        R"({"Cookie": "home", "DefalutServer": "127.0.0.1:9001", "InitFlag": 1, "PlayerName": "Ann", "RoleType": 3})";
    engine::WritePrivateFile(file, before);

    const struct {
        std::string server;
        // What the start-up finds there: no name means no login, and nothing to fall back on.
        std::string name, cookie, fallback;
        // Then the player registers, or the address service names a gate.
        std::string registers, gateNamed;
    } visits[] = {
        {"192.168.1.20:9001", "", "", "", "Bo", ""},
        {"127.0.0.1:9001", "Ann", "home", "127.0.0.1:9001", "", "10.0.0.5:9001"},
        {"192.168.1.20:9001", "Bo", "token-Bo", "192.168.1.20:9001", "", "192.168.1.20:80"},
        {"[fd77::1]:9001", "", "", "", "Cy", ""},
        {"127.0.0.1:9001", "Ann", "home", "10.0.0.5:9001", "", ""},
        {"192.168.1.20:9001", "Bo", "token-Bo", "192.168.1.20:80", "Di", ""},
        {"[fd77::1]:9001", "Cy", "token-Cy", "[fd77::1]:9001", "", ""},
        {"192.168.1.20:9001", "Di", "token-Di", "192.168.1.20:9001", "", ""},
    };
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.server + " " + visit.name);
        Relaunch();
        LocalStorage::SetBuiltInServerAddress(visit.server);
        EXPECT_EQ(LocalStorage::IsInited(), !visit.name.empty());
        EXPECT_EQ(LocalStorage::GetPlayerName(), visit.name);
        EXPECT_EQ(LocalStorage::GetCookie(), visit.cookie);
        EXPECT_EQ(LocalStorage::GetDefalutServerAddress(), visit.fallback);
        if (!visit.registers.empty()) LocalStorage::SetInitFlag(visit.registers, "token-" + visit.registers);
        if (!visit.gateNamed.empty()) LocalStorage::SetDefaultServerAddress(visit.gateNamed);
        EXPECT_EQ(LocalStorage::GetDefaultRole(), protoPB::RTThor);
    }
    EXPECT_THAT(LogLines(), Each(Not(HasSubstr("token"))));

    // Where a client that keeps one login looks, the first login is as it was.
    const auto after = nlohmann::json::parse(engine::ReadFile(file).value());
    const auto first = nlohmann::json::parse(before);
    for (const auto& [key, value] : first.items()) {
        if (key != "DefalutServer") {
            EXPECT_EQ(after.at(key), value) << key;
        }
    }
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
