#include "link/link_test.h"
#include "link/send.h"

namespace {

using testing::IsEmpty;
using testing::SizeIs;

enum class Loss { Closed, Silent };

class LostLinkTest : public LinkTest, public testing::WithParamInterface<std::tuple<std::string, Loss>> {
protected:
    const std::string& Scene() const { return std::get<0>(GetParam()); }

    /// Either the server closes the link, or the link stays open and nothing more comes through it.
    void LoseLink() {
        if (std::get<1>(GetParam()) == Loss::Closed) return server.CloseLink();
        // The last word, which the client drops.
        server.Send(protoPB::NoneCmd);
        server.FallSilent();
        // A stalled frame counts as a short one on the game clock.
        RunFrame(60);
        RunSeconds(9.8f);
        EXPECT_THAT(BoxTexts(), IsEmpty());
        RunSeconds(0.5f);
        ASSERT_TRUE(WaitUntil([&] { return server.LinkClosed(); }, 1));
    }

    /// By the way that a new player takes, stopping at `scene`.
    void GoTo(const std::string& scene) {
        Launch();
        PassVersionCheck();
        if (scene == "Register") return;
        Register();
        if (scene == "Login") return;
        AcceptLogin();
        if (scene == "Lobby") return;
        if (scene == "Single") return OpenScene(scene);

        server.Send(protoPB::IntoRoomByID, Proto<protoPB::IntoRoomResponse>(
                                               fmt::format("ErrorCode: SE_NoneErr IDInRoom: 1 GameType: {}",
                                                           scene == "Tutorial" ? "GTTutorial" : "GTHat")));
        if (scene == "Hat") StartMatch();
        AwaitScene(scene);
    }

    void Register() {
        Type("Ann");
        Press("RegisterButton");
        server.Send(protoPB::ReqRegister,
                    Proto<protoPB::ResponseRegister>(R"(Error: SE_NoneErr Cookie: "t")"));
        AwaitScene("Login");
    }

    void AcceptLogin() {
        const auto logins = server.Take<protoPB::RequestLogin>(protoPB::ReqLogin);
        ASSERT_THAT(logins, SizeIs(1));
        EXPECT_EQ(logins[0].cookie(), "t");
        server.Send(protoPB::ReqLogin,
                    Proto<protoPB::LoginResponse>(R"(State: true RoleInfo { PlayerName: "Ann" })"));
        AwaitScene("Lobby");
    }

    void StartMatch() {
        AwaitScene("InRoom");
        server.Send(protoPB::RoomRoles,
                    Proto<protoPB::RoomRoleRes>(R"(RoleInfoList { ID: 1 RoleType: RTHuman }
                                                                       RoleInfoList { ID: 2 RoleType: RTThor })"));
        server.Send(protoPB::StartGame, Proto<protoPB::StartGameData>(R"(Err: SE_NoneErr GameType: GTHat
            RoleInfo { RoleId: 1 GID: 60 } RoleInfo { RoleId: 2 GID: 74 })"));
    }
};

TEST_P(LostLinkTest, OffersARestartThatLogsInAgain) {
    GoTo(Scene());
    ASSERT_EQ(engine::ActiveSceneName(), Scene());
    if (Scene() != "Loading") {
        // Long enough for the server's answers to the pings to keep a quiet link alive.
        RunSeconds(12);
        ASSERT_EQ(engine::ActiveSceneName(), Scene());
    }
    ClearLog();

    LoseLink();
    EXPECT_EQ(BoxTexts(), kLinkLost);
    // Long enough for a ping to fail and for a loading scene to give way to the next.
    RunSeconds(2);
    EXPECT_EQ(BoxTexts(), kLinkLost);

    ExpectOkToRestart();
    if (Scene() == "Register") Register();
    AcceptLogin();
    EXPECT_THAT(server.TakeCommands(), testing::Contains(protoPB::ReqRoomInfos));
    server.Send(protoPB::ReqRoomInfos,
                Proto<protoPB::LobbyInfo>("RoomList { ID: 7 RoleCount: 3 Type: GTTeam }"));
    EXPECT_TRUE(ShowsText("3 / 8"));
    EXPECT_THAT(Errors(), IsEmpty());
}

enum class End { Lost, Refused };

/// Neither end is ever left, so nothing may wait there for the link: no ping, nor what the game sends.
class LinkEndTest : public LinkTest, public testing::WithParamInterface<End> {};

TEST_P(LinkEndTest, QueuesAndSendsNothingMore) {
    const Box refused{"提示", "客户端版本过低,请下载最新的客户端"};
    Connect();
    server.Send(protoPB::CheckVersion, Proto<protoPB::CheckViersionRes>("IsCheck: true"));
    if (GetParam() == End::Refused) {
        // A server that takes the version back; its link stays open until it closes it.
        server.Send(protoPB::CheckVersion);
        server.Take<protoPB::PingPong>(protoPB::Ping);
        RunSeconds(3);
        EXPECT_THAT(server.Take<protoPB::PingPong>(protoPB::Ping), IsEmpty());
    }
    server.CloseLink();
    const Box shown = GetParam() == End::Refused ? refused : kLinkLost;
    EXPECT_EQ(BoxTexts(), shown);

    TakeSounds();
    RunSeconds(5);
    SendCommand(protoPB::ExitRoom);
    EXPECT_EQ(TheClient().QueuedCount(), 0);
    // Not shown again, nor another box over it.
    EXPECT_THAT(TakeSounds(), IsEmpty());
    EXPECT_EQ(BoxTexts(), shown);
}

INSTANTIATE_TEST_SUITE_P(Ends, LinkEndTest, testing::Values(End::Lost, End::Refused),
                         [](const auto& test) { return test.param == End::Lost ? "Lost" : "Refused"; });

INSTANTIATE_TEST_SUITE_P(Scenes, LostLinkTest,
                         testing::Combine(testing::Values("Register", "Login", "Lobby", "Loading", "InRoom",
                                                          "Hat", "Tutorial", "Single"),
                                          testing::Values(Loss::Closed, Loss::Silent)),
                         [](const auto& test) {
                             return std::get<0>(test.param) +
                                    (std::get<1>(test.param) == Loss::Closed ? "Closed" : "Silent");
                         });

}  // namespace
