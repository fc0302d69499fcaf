#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/wire_test.h"
#include "support/child_process.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using AccountsTest = WireTest;

/// The real program, on free ports.
struct ServerProcess {
    explicit ServerProcess(const std::string& dataDir)
        : program({TILEBANG_SERVER_BINARY, "--http-port", "0", "--game-port", "0", "--allow-debug",
                   "--data-dir", dataDir}),
          port(std::stoi(program.AwaitLine("game port "))) {}

    ChildProcess program;
    int port;
};

void AskForGems(WirePlayer& player) {
    protoPB::DebugRequest request;
    request.set_cmd("addgem");
    player.Send(protoPB::Debug, request);
}

TEST_F(AccountsTest, NamesAreTwoToEightUtf16Units) {
    const std::pair<std::string, bool> cases[] = {
        {"", false},          {"a", false}, {"ab", true},     {"一二三四五六七八", true},
        {"123456789", false}, {"😀", true},  {"😀😀😀😀a", false}, {"');--", true},
    };
    WirePlayer player(server);
    for (const auto& [name, valid] : cases) {
        const auto answer = player.Register(name);
        EXPECT_EQ(answer.error(), valid ? protoPB::SE_NoneErr : protoPB::SE_RegisterFailed) << name;
        const auto login = player.LogIn(answer.cookie());
        EXPECT_EQ(login.state(), valid) << name;
        EXPECT_EQ(login.roleinfo().playername(), valid ? name : "");
    }
}

TEST_F(AccountsTest, TokensAreNotOnDisk) {
    WirePlayer player(server);
    player.SignUp("Findable");
    std::ostringstream stored;
    for (const auto& file : std::filesystem::directory_iterator(server.DataDir())) {
        stored << std::ifstream(file.path()).rdbuf();
    }
    EXPECT_THAT(stored.str(), HasSubstr("Findable"));
    EXPECT_THAT(stored.str(), Not(HasSubstr(player.Token())));
}

TEST_F(AccountsTest, NewPlayerCanAffordOneMoreCharacterAndGetsNoDebugGems) {
    WirePlayer& player = NewPlayer();
    AskForGems(player);
    EXPECT_EQ(player.Unlock(protoPB::RTHuman, false).err(), protoPB::SE_UnKownError);
    EXPECT_EQ(player.Unlock(static_cast<protoPB::ERoleType>(77), false).err(), protoPB::SE_UnKownError);
    EXPECT_EQ(player.Unlock(protoPB::RTOldMan, true).err(), protoPB::SE_MoneyNotEnough);
    EXPECT_THAT(player.Unlock(protoPB::RTChGirl, false),
                Reads("Err: SE_NoneErr LockRoleType: RTChGirl CurGem: 10"));
    EXPECT_EQ(player.Unlock(protoPB::RTOldMan, false).err(), protoPB::SE_MoneyNotEnough);
}

TEST_F(AccountsTest, SecondLoginClosesTheFirstAndFreesItsSeat) {
    WirePlayer& first = NewPlayer();
    first.Create(protoPB::GTMelee);
    WirePlayer second(server);
    EXPECT_TRUE(second.LogIn(first.Token()).state());
    first.AwaitClose();
    EXPECT_EQ(second.EnterLobby().roomlist_size(), 0);

    WirePlayer third(server);
    third.LogIn(first.Token());
    second.AwaitClose();
}

TEST_F(AccountsTest, GameCenterBindingIsRefused) {
    WirePlayer& player = NewPlayer();
    player.Send({protoPB::BindGameCenter});
    EXPECT_EQ(player.Await<protoPB::BindGameCenterRes>(protoPB::BindGameCenter).err(),
              protoPB::SE_UnKownError);
}

TEST(ServerProcessTest, WhatAReplyConfirmedSurvivesAKill) {
    const TemporaryFolder folder;
    const std::string dataDir = folder.Path() + "/not/yet/there";
    std::string token;
    {
        const ServerProcess process(dataDir);
        WirePlayer player(process.port);
        player.SignUp("Ann");
        token = player.Token();
        AskForGems(player);
        EXPECT_EQ(player.Unlock(protoPB::RTNinjia, true).err(), protoPB::SE_NoneErr);
    }
    const ServerProcess process(dataDir);
    EXPECT_THAT(WirePlayer(process.port).LogIn(token).roleinfo(),
                Reads(R"(Gold: 300 Gem: 70 RoleTypes: "\001\005" PlayerName: "Ann")"));
}

}  // namespace
