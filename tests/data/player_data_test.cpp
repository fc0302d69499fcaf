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

/// Plays on the server that `server` names: "home" for the folder's own, named as the built-in address.
void PlayOn(const std::string& server) {
    if (server == "home") return LocalStorage::PlayOnHomeServer("127.0.0.1:9001");
    LocalStorage::SetBuiltInServerAddress(server);
}

TEST_F(StoreTest, RegistrationReplacesThisServersLoginAndKeepsTheTokenPrivate) {
    PlayOn("home");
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
    // The character chosen here; an account that does not own it plays the one that every account owns.
    EXPECT_EQ(LocalStorage::GetDefaultRole(), protoPB::RTThor);
    store.InitRoleInfos(Proto<protoPB::RoleData>(R"(RoleTypes: "\x01")"));
    EXPECT_EQ(LocalStorage::GetDefaultRole(), protoPB::RTHuman);
    EXPECT_EQ(engine::Settings::Get().GetInt("RoleType"), protoPB::RTThor);
}

// Another user's server, found at the address where the folder's own listens by default, keeps a login of
// its own, and never reads the home one.
TEST_F(StoreTest, EachServerKeepsItsOwnLoginAndCharacter) {
    // As a client that kept one login and one character wrote them, after registering on its own machine.
    const std::string file = DataFolder() + "/settings.json";
    const std::string before =
        R"({"Cookie": "home", "DefalutServer": "127.0.0.1:9001", "InitFlag": 1, "PlayerName": "Ann", "RoleType": 3})";
    engine::WritePrivateFile(file, before);

    const struct {
        std::string server;
        // What the start-up finds there: no name means no login, and nothing to fall back on.
        std::string name, cookie, fallback;
        protoPB::ERoleType character;
        // Then the player registers, the address service names a gate, or the player chooses a character.
        std::string registers, gateNamed;
        protoPB::ERoleType chooses = protoPB::RoleTypeNone;
    } visits[] = {
        {"192.168.1.20:9001", "", "", "", protoPB::RTHuman, "Bo", "", protoPB::RTNinjia},
        {"home", "Ann", "home", "127.0.0.1:9001", protoPB::RTThor, "", "10.0.0.5:9001"},
        {"127.0.0.1:9001", "", "", "", protoPB::RTHuman, "Eve", "", protoPB::RTOldMan},
        {"192.168.1.20:9001", "Bo", "token-Bo", "192.168.1.20:9001", protoPB::RTNinjia, "",
         "192.168.1.20:80"},
        {"[fd77::1]:9001", "", "", "", protoPB::RTHuman, "Cy", "", protoPB::RTOldMan},
        {"home", "Ann", "home", "10.0.0.5:9001", protoPB::RTThor, "", "", protoPB::RTChGirl},
        {"127.0.0.1:9001", "Eve", "token-Eve", "127.0.0.1:9001", protoPB::RTOldMan, "", ""},
        {"192.168.1.20:9001", "Bo", "token-Bo", "192.168.1.20:80", protoPB::RTNinjia, "Di", ""},
        {"[fd77::1]:9001", "Cy", "token-Cy", "[fd77::1]:9001", protoPB::RTOldMan, "", ""},
        {"192.168.1.20:9001", "Di", "token-Di", "192.168.1.20:9001", protoPB::RTNinjia, "", ""},
        {"home", "Ann", "home", "10.0.0.5:9001", protoPB::RTChGirl, "", ""},
    };
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.server + " " + visit.name);
        Relaunch();
        PlayOn(visit.server);
        EXPECT_EQ(LocalStorage::IsInited(), !visit.name.empty());
        EXPECT_EQ(LocalStorage::GetPlayerName(), visit.name);
        EXPECT_EQ(LocalStorage::GetCookie(), visit.cookie);
        EXPECT_EQ(LocalStorage::GetDefalutServerAddress(), visit.fallback);
        EXPECT_EQ(LocalStorage::GetDefaultRole(), visit.character);
        if (!visit.registers.empty()) LocalStorage::SetInitFlag(visit.registers, "token-" + visit.registers);
        if (!visit.gateNamed.empty()) LocalStorage::SetDefaultServerAddress(visit.gateNamed);
        if (visit.chooses != protoPB::RoleTypeNone) LocalStorage::SetDefaultRole(visit.chooses);
    }
    EXPECT_THAT(LogLines(), Each(Not(HasSubstr("token"))));

    // Where a client that keeps one login looks, the first login is as it was.
    const auto after = nlohmann::json::parse(engine::ReadFile(file).value());
    const auto first = nlohmann::json::parse(before);
    for (const auto& [key, value] : first.items()) {
        if (key != "DefalutServer" && key != "RoleType") {
            EXPECT_EQ(after.at(key), value) << key;
        }
    }
    EXPECT_EQ(after.at("RoleType"), protoPB::RTChGirl);
}

// The server of the machine's own folder listens elsewhere, and is known by the address where a plain run
// finds it: a login kept under the other address becomes its own only where it has none.
TEST_F(StoreTest, AnotherAddressOfTheSameServerLendsItsLoginOnlyWhereThereIsNone) {
    const std::string other = "127.0.0.1:9101";
    // Named there first, as a window that named the other address did.
    LocalStorage::SetBuiltInServerAddress(other);
    LocalStorage::SetInitFlag("Ann", "token-Ann");
    LocalStorage::SetDefaultRole(protoPB::RTOldMan);

    Relaunch();
    LocalStorage::PlayOnHomeServer(other);
    EXPECT_TRUE(LocalStorage::IsInited());
    EXPECT_EQ(LocalStorage::GetPlayerName(), "Ann");
    EXPECT_EQ(LocalStorage::GetCookie(), "token-Ann");
    EXPECT_EQ(LocalStorage::GetDefalutServerAddress(), other);
    EXPECT_EQ(LocalStorage::GetDefaultRole(), protoPB::RTOldMan);
    // It is kept there: the server found at its usual address again has it.
    Relaunch();
    PlayOn("home");
    EXPECT_EQ(LocalStorage::GetCookie(), "token-Ann");
    EXPECT_EQ(LocalStorage::GetDefaultRole(), protoPB::RTOldMan);

    // A login of its own is never replaced, and the other address keeps its own.
    LocalStorage::SetInitFlag("Bo", "token-Bo");
    Relaunch();
    LocalStorage::PlayOnHomeServer(other);
    EXPECT_EQ(LocalStorage::GetCookie(), "token-Bo");
    Relaunch();
    LocalStorage::SetBuiltInServerAddress(other);
    EXPECT_EQ(LocalStorage::GetCookie(), "token-Ann");

    // Nothing to lend: the name form comes.
    engine::Settings::Get().Clear();
    Relaunch();
    LocalStorage::PlayOnHomeServer(other);
    EXPECT_FALSE(LocalStorage::IsInited());
    EXPECT_THAT(LogLines(), Each(Not(HasSubstr("token"))));
}

// The plain names are the home login's even while it has none: a friend's server, played on first, never
// takes them, so that they can never be sent to the player's own server or read as its.
TEST_F(StoreTest, AFriendsServerPlayedOnFirstLeavesThePlainNamesToTheHomeLogin) {
    LocalStorage::SetBuiltInServerAddress("192.168.1.20:9001");
    LocalStorage::SetInitFlag("Bo", "token-Bo");
    const auto file = nlohmann::json::parse(engine::ReadFile(DataFolder() + "/settings.json").value());
    EXPECT_EQ(file.at("Cookie@192.168.1.20:9001"), "token-Bo");
    for (const char* plain : {"Cookie", "PlayerName", "InitFlag", "HomeServer"})
        EXPECT_FALSE(file.contains(plain)) << plain;
    Relaunch();
    PlayOn("home");
    EXPECT_FALSE(LocalStorage::IsInited());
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
