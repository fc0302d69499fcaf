/*
 * Plays the server's part towards the room screen: it sends player lists, exits, readiness, teams
 * and start replies, then reads the slots, the selector and what the client sent. The fixture logs
 * in, Open loads the scene and SendPlayers fills it; Enter does both. A press on the ready button
 * or the selector sends a request, and the slots change when the server's echo arrives. Messages
 * about ids that are not in the room must change nothing.
 */
#include "screens/room/in_room_panel.h"
#include "screens/screen_test.h"

namespace {

using namespace protoPB;

class WaitingRoomTest : public ScreenTest {
protected:
    // Second in Enter's default list, so the local player is a guest there; a test that needs a
    // local host puts this id first.
    static constexpr int kLocal = 2;

    WaitingRoomTest() { LogIn(); }

    static RoleInfoInRoom Player(int id, const std::string& name, int team = 0, int type = RTHuman) {
        auto player =
            Proto<RoleInfoInRoom>(fmt::format("ID: {} Team: {} RoleType: {} Rank: 60", id, team, type));
        // Set apart from the text format above, where quotes, backslashes or line breaks in a name
        // would need escaping.
        player.set_name(name);
        return player;
    }

    // Sets the local id and the mode before the scene opens, so that it starts with both. It sends
    // no players, so the local team stays unknown until SendPlayers.
    void Open(EGameType type) {
        Client::GetInstance()->SetRoleID(kLocal);
        Global::Instance().CurGameType = type;
        OpenScene("InRoom");
    }
    /// The first player is the host.
    void Enter(const std::vector<RoleInfoInRoom>& players = {Player(1, "Ann"), Player(kLocal, "Bo", 1),
                                                             Player(3, "Cy")},
               EGameType type = GTTeam) {
        Open(type);
        SendPlayers(players);
    }
    // Takes the host from the front, so the list must not be empty. It may be sent again to a room
    // that is already filled.
    void SendPlayers(const std::vector<RoleInfoInRoom>& players) {
        RoomRoleRes reply;
        reply.set_hostroleid(players.front().id());
        reply.mutable_roleinfolist()->Add(players.begin(), players.end());
        server.Send(RoomRoles, reply);
    }
    // The id of the player who leaves travels in the field called RoomID.
    void Leave(int id) {
        server.SendEvent(Evt_RoleExitRoom, Proto<GEExitRoom>(fmt::format("RoomID: {}", id)));
    }
    void SetReady(int id, bool ready) {
        server.SendOperation(id, OpReady, Proto<Ready>(fmt::format("IsReady: {}", ready)));
    }
    void SetTeam(int id, int team) {
        server.SendOperation(id, SelectTeam, Proto<OpSelectTeam>(fmt::format("Team: {}", team)));
    }

    static std::vector<std::string> Names() { return TextOfEach<InRoomItem>("Name"); }
    // A hidden badge counts as an empty text rather than being skipped, so the entries line up
    // with those of Names.
    static std::vector<std::string> Badges() {
        std::vector<std::string> badges;
        for (const auto* slot : engine::FindComponents<InRoomItem>()) {
            badges.push_back(slot->readyText->Shown() ? slot->readyText->text : "");
        }
        return badges;
    }
    static engine::Color ColorOf(std::string_view path) {
        return Find(path).Require<engine::ui::Image>().color;
    }
};

TEST_F(WaitingRoomTest, ShowsThePlayersAndTheModeAndCanBeLeft) {
    Enter();
    EXPECT_THAT(server.Take<ReqRoomRoles>(RoomRoles), ElementsAre(Reads("")));
    EXPECT_THAT(Names(), ElementsAre("Ann", "Bo", "Cy"));
    EXPECT_THAT(Badges(), ElementsAre("房  主", "", ""));
    EXPECT_EQ(TextOf("Slot1/Rank"), "段位:白银 Silver");
    EXPECT_TRUE(IsShown("Slot1/You"));
    EXPECT_FALSE(IsShown("Slot0/You"));
    EXPECT_THAT(TextOf("Goal"), HasSubstr("last team"));
    EXPECT_THAT(CutTexts(), IsEmpty());

    // Drops the sounds made so far, so that the check below sees those of the Escape key alone.
    TakeSounds();
    TapKey(engine::Key::Escape);
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/click", "Sounds/popwindow"));
    Confirm();
    EXPECT_THAT(server.TakeCommands(), Contains(ExitRoom));
    AwaitScene("Lobby");
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(WaitingRoomTest, FreedSlotGoesToTheNextNewPlayer) {
    Enter({Player(kLocal, "Bo"), Player(1, "Ann"), Player(3, "Cy")});
    SetReady(1, true);
    Leave(1);
    // Nobody has id 9, so this changes nothing. The next message repeats id 3, which renames Cy in
    // place instead of seating a second player in the slot that Ann left.
    Leave(9);
    server.Send(NewRoleIn, Player(3, "Cyrus"));
    EXPECT_THAT(Names(), ElementsAre("Bo", "Cyrus"));

    server.Send(NewRoleIn, Player(4, "Di"));
    EXPECT_THAT(Names(), ElementsAre("Bo", "Di", "Cyrus"));
    // Ann was ready when she left; Di, who now has her slot, must not inherit the badge.
    EXPECT_THAT(Badges(), ElementsAre("房  主", "", ""));

    // Six more arrive for the five slots left of eight, so the player with id 10 is not shown.
    for (int id = 5; id <= 10; ++id) server.Send(NewRoleIn, Player(id, std::to_string(id)));
    EXPECT_THAT(Names(), ElementsAre("Bo", "Di", "Cyrus", "5", "6", "7", "8", "9"));
}

TEST_F(WaitingRoomTest, ReadyStateFollowsTheServersEcho) {
    Enter();
    SetReady(3, true);
    SetReady(9, true);
    // The press sends a request, but neither the own badge nor the button's label changes until
    // the server confirms it below.
    Press("Ready");
    EXPECT_THAT(Badges(), ElementsAre("房  主", "", "准  备"));
    EXPECT_EQ(TextOf("Ready"), "准 备");

    SetReady(kLocal, true);
    SetReady(3, false);
    EXPECT_THAT(Badges(), ElementsAre("房  主", "准  备", ""));
    EXPECT_EQ(TextOf("Ready"), "取消准备");
    Press("Ready");
    // The text format leaves out a false bool, so the second message, without IsReady, is the one
    // that takes readiness back.
    EXPECT_THAT(server.TakeOperations<Ready>(OpReady),
                ElementsAre(Reads("ID: 2 IsReady: true"), Reads("ID: 2")));
}

TEST_F(WaitingRoomTest, NewHostGetsTheStartButton) {
    Enter();
    SetReady(kLocal, true);
    // A host who is not in the room is ignored: the button still offers to cancel readiness.
    Receive<ChangeRoomHost>(UpdateRoomHost, "NewHost: 9");
    EXPECT_EQ(TextOf("Ready"), "取消准备");

    Leave(1);
    Receive<ChangeRoomHost>(UpdateRoomHost, "NewHost: 2");
    EXPECT_THAT(Badges(), ElementsAre("房  主", ""));
    EXPECT_EQ(TextOf("Ready"), "开 始");
    // As host the player sends IsReady: true, although already ready; the same press by a guest
    // would take readiness back.
    Press("Ready");
    EXPECT_THAT(server.TakeOperations<Ready>(OpReady), ElementsAre(Reads("ID: 2 IsReady: true")));
}

TEST_F(WaitingRoomTest, TeamChoiceIsSentAndShownWhenItComesBack) {
    Enter();
    EXPECT_EQ(ColorOf("TeamSelector/Swatch"), Global::GetColor(1));
    EXPECT_THAT(server.TakeOperations<OpSelectTeam>(SelectTeam), IsEmpty());

    Press("TeamSelector");
    EXPECT_EQ(ColorOf("Option1/Swatch"), Global::GetColor(1));
    EXPECT_FALSE(IsShown("Option2"));
    Press("Option0");
    // Team 0 is the default value, which the text format omits, so the message reads as empty.
    EXPECT_THAT(server.TakeOperations<OpSelectTeam>(SelectTeam), ElementsAre(Reads("")));
    // The slot keeps the old colour until SetTeam plays the echo.
    EXPECT_EQ(ColorOf("Slot1/Team"), Global::GetColor(1));
    SetTeam(kLocal, 0);
    EXPECT_EQ(ColorOf("Slot1/Team"), Global::GetColor(0));
}

TEST_F(WaitingRoomTest, OnlyThePlayersOwnChoiceOfTeamIsSent) {
    Enter();
    SendPlayers({Player(1, "Ann"), Player(kLocal, "Bo", 0)});
    EXPECT_THAT(server.TakeOperations<OpSelectTeam>(SelectTeam), IsEmpty()) << "a second reply is no choice";
    EXPECT_EQ(Find("TeamSelector").Require<engine::ui::Dropdown>().Caption(), "0");

    TakeSounds();
    Choose("TeamSelector", 1);
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/click"));
    EXPECT_THAT(server.TakeOperations<OpSelectTeam>(SelectTeam), ElementsAre(Reads("Team: 1")));
}

TEST_F(WaitingRoomTest, TeamThatTheModeDoesNotOfferCanBeLeftAndChosenAgain) {
    Enter({Player(1, "Ann"), Player(kLocal, "Bo", 5)});
    EXPECT_EQ(Find("TeamSelector").Require<engine::ui::Dropdown>().Caption(), "5");
    EXPECT_EQ(ColorOf("TeamSelector/Swatch"), Global::GetColor(5));

    // The player's own team 5 is added after the two teams of the mode, so the options stand for
    // 0, 1 and 5. Option 2 therefore sends Team: 5, even after team 1 was chosen.
    for (const int option : {1, 2, 0}) Choose("TeamSelector", option);
    EXPECT_THAT(server.TakeOperations<OpSelectTeam>(SelectTeam),
                ElementsAre(Reads("Team: 1"), Reads("Team: 5"), Reads("")));
}

TEST_F(WaitingRoomTest, SelectorOffersWhatTheModeAllows) {
    Open(GTHat);
    Choose("TeamSelector", 1);
    EXPECT_THAT(server.TakeOperations<OpSelectTeam>(SelectTeam), IsEmpty())
        << "the own team is not known yet";

    // Gives the selector its team directly, without a player list, to count the options of this
    // mode.
    Find("TeamSelector").Require<UISelectTeamColor>().Init(0);
    EXPECT_EQ(Find("TeamSelector").Require<engine::ui::Dropdown>().Options().size(), 6);

    Enter({Player(kLocal, "Bo")}, GTMelee);
    EXPECT_FALSE(IsShown("TeamSelector"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(WaitingRoomTest, OddPlayersAreShownWithinTheirSlots) {
    // Markup, format placeholders, line breaks and great width in one name: it must be kept letter
    // for letter and still be laid out inside the label.
    const std::string name = "<b>{0}%s\n\n" + std::string(300, 'W');
    Enter({Player(1, name, -7, 42), Player(kLocal, "Bo", 99)});
    EXPECT_THAT(Names(), ElementsAre(name, "Bo"));
    EXPECT_FALSE(Find("Slot0/Figure").Require<engine::ui::Image>().Shown());
    EXPECT_EQ(ColorOf("TeamSelector/Swatch"), Global::GetColor(99));

    const auto& label = Find("Slot0/Name").Require<engine::ui::Text>();
    // The label's own size with its corner at the origin, since the layout's pen positions are
    // compared without the label's place on the screen.
    const engine::ui::Box room{{0, 0}, engine::ui::RectOf(label).Size()};
    for (const auto& letter : label.Layout(room.max).letters) EXPECT_TRUE(room.Contains(letter.pen));
}

TEST_F(WaitingRoomTest, RefusedOrImpossibleStartLeavesTheRoomAsItWas) {
    Enter();
    Receive<StartGameData>(StartGame, "Err: SE_NotAllReady");
    EXPECT_TRUE(ShowsText("请等待所有玩家准备"));
    Receive<StartGameData>(StartGame, "Err: SE_TeamNotEnough");
    EXPECT_TRUE(ShowsText("玩家队伍数量不足"));
    // A reply that leaves Err out is no success, so the mode that it names starts nothing.
    Receive<StartGameData>(StartGame, "GameType: GTTeam");
    Receive<StartGameData>(StartGame, "Err: SE_NoneErr GameType: 42");

    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("unknown game type 42")));
    EXPECT_EQ(Destination(), "InRoom");
    EXPECT_FALSE(Global::Instance().GameData);
    EXPECT_THAT(Names(), ElementsAre("Ann", "Bo", "Cy"));
}

TEST_F(WaitingRoomTest, MatchStartsWithThePlayersPresentAndTheirLatestTeams) {
    Enter();
    // The start message below names neither Cy nor the local player, so the match must take its
    // players and teams from the room as it stands by then, and just the GID from the message.
    Leave(3);
    SetTeam(1, 1);
    Receive<StartGameData>(StartGame, "Err: SE_NoneErr GameType: GTTeam RoleInfo { RoleId: 1 GID: 60 }");

    EXPECT_EQ(Destination(), "Team");
    const auto& players = Global::Instance().GameData.value().RoleDataDict;
    // Asserted rather than expected, because at(1) below would throw if the player were missing.
    ASSERT_THAT(players, ElementsAre(testing::Key(1), testing::Key(kLocal)));
    EXPECT_EQ(players.at(1).Team, 1);
    EXPECT_EQ(players.at(1).GetInitGID(), 60);
}

}  // namespace
