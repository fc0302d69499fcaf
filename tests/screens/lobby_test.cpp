/*
 * Tests the lobby: its list of rooms, joining and creating one, and the panels and boxes that open
 * over it. Rooms arrive as a full list or as updates that add, change or remove some of them, and
 * the helpers build both from protobuf text. The items are made after a batch of messages has been
 * handled, not during it. A press that asks the server for a room blocks its button; AnswerJoin
 * then plays the reply, which leads into a scene or to a box the player has to confirm.
 */
#include "screens/lobby/lobby.h"

#include "screens/lobby/room_item.h"
#include "screens/screen_test.h"
#include "services/msg_box_manager.h"

namespace {

class LobbyTest : public ScreenTest {
protected:
    LobbyTest() { LogIn(); }

    static std::string Room(int id, int players = 1, const char* state = "RsWaitingPlayer",
                            const char* type = "GTMelee") {
        // Doubled braces come out as single ones, so the text is a message body that List and
        // Update can put behind a field name.
        return fmt::format("{{ ID: {} RoleCount: {} State: {} Type: {} }}", id, players, state, type);
    }
    void List(const std::vector<std::string>& rooms) {
        Receive<protoPB::LobbyInfo>(protoPB::ReqRoomInfos,
                                    fmt::format("RoomList: [{}]", fmt::join(rooms, ",")));
    }
    void Update(const std::string& room) {
        Receive<protoPB::UpdateRoomData>(protoPB::RoomInfoUpdate, "LobbyRoom " + room);
    }
    // A reply without ErrorCode counts as a refusal, since the field's default is not the success
    // value.
    void AnswerJoin(const std::string& reply) {
        Receive<protoPB::IntoRoomResponse>(protoPB::IntoRoomByID, reply);
    }

    static std::vector<std::string> Names() { return TextOfEach<RoomItem>("Name"); }
    /// As Names(), but read from each item rather than from what is drawn, which takes a walk of the whole
    /// list for each item.
    static std::vector<std::string> NamesOfAll() {
        std::vector<std::string> names;
        for (const RoomItem* item : engine::FindComponents<RoomItem>())
            names.push_back(item->roomNameText->text);
        return names;
    }
    // Counts from 0 by position, not by room number: in a list of rooms 1 to 20, Item(19) is room
    // 20. A position past the end throws.
    static RoomItem& Item(int index) { return *engine::FindComponents<RoomItem>().at(index); }
};

TEST_F(LobbyTest, ListsRoomsByNumberAndFollowsUpdates) {
    EXPECT_THAT(server.TakeCommands(), ElementsAre(protoPB::ReqRoomInfos));
    EXPECT_TRUE(IsShown("EmptyHint"));

    // Sent unsorted and shown by number, without the empty room 4. The second figure under Count
    // is the size that goes with the type, 8 for GTHat and 6 for GTMelee.
    List({Room(7), Room(2, 3, "RsWaitingPlayer", "GTHat"), Room(4, 0, "RsEmpty"), Room(5)});
    EXPECT_THAT(Names(), ElementsAre("夺帽 Hats 2", "混战 Melee 5", "混战 Melee 7"));
    EXPECT_THAT(TextOfEach<RoomItem>("Count"), ElementsAre("3 / 8", "1 / 6", "1 / 6"));
    EXPECT_FALSE(IsShown("EmptyHint"));

    // A room that is new in an update goes to the end, so 1 stands behind 7. The empty state
    // removes room 5 and does nothing for room 9, which was not listed.
    Update(Room(1));
    Update(Room(5, 0, "RsEmpty"));
    Update(Room(9, 0, "RsEmpty"));
    EXPECT_THAT(Names(), ElementsAre("夺帽 Hats 2", "混战 Melee 7", "混战 Melee 1"));

    for (const int id : {1, 2, 7}) Update(Room(id, 0, "RsEmpty"));
    EXPECT_TRUE(IsShown("EmptyHint"));
}

TEST_F(LobbyTest, RoomAnnouncedBeforeTheListIsListedOnce) {
    Update(Room(3, 1));
    // The list repeats room 3 with two players. It has to overwrite the earlier entry, not add
    // another.
    List({Room(3, 2)});
    EXPECT_THAT(TextOfEach<RoomItem>("Count"), ElementsAre("2 / 6"));
}

TEST_F(LobbyTest, RoomsThatComeAndGoInOneFrameCostNoItems) {
    List({Room(1), Room(2)});
    // Counts live engine objects, so that an item made for a passing room would show as a
    // difference.
    const std::size_t objects = engine::Referable::LiveCount();
    std::optional<std::size_t> objectsMidway;
    CommandHandlers probe;
    // Debug is sent last in the batch, so this counts when the room messages have been handled.
    // Should it not run, the optional stays empty and the comparison below fails.
    probe.On(protoPB::Debug, [&](const Package&) { objectsMidway = engine::Referable::LiveCount(); });

    const auto update = [&](const std::vector<std::string>& rooms) {
        Receive<protoPB::UpdateRoomData>(protoPB::RoomInfoUpdate,
                                         fmt::format("LobbyRoom: [{}]", fmt::join(rooms, ",")));
    };
    server.SendTogether([&] {
        for (int batch = 0; batch < 20; ++batch) {
            std::vector<std::string> listed;
            std::vector<std::string> dropped;
            // Batch 0 uses rooms 100 to 199, batch 19 rooms 2000 to 2099. All 2000 are dropped
            // again within their own batch.
            for (int id = 100 * (batch + 1); id < 100 * (batch + 2); ++id) {
                listed.push_back(Room(id));
                dropped.push_back(Room(id, 0, "RsEmpty"));
            }
            update(listed);
            // Changes that last, put in between: room 2 goes, and room 3 comes and then grows from
            // one player to two.
            if (batch == 10) update({Room(2, 0, "RsEmpty"), Room(3, 1), Room(3, 2)});
            update(dropped);
        }
        server.Send(protoPB::Debug);
    });
    EXPECT_EQ(objectsMidway, objects);
    EXPECT_THAT(Names(), ElementsAre("混战 Melee 1", "混战 Melee 3"));
    EXPECT_THAT(TextOfEach<RoomItem>("Count"), ElementsAre("1 / 6", "2 / 6"));
    // Rooms 1 and 3 are left, two items as at the start, so the count has to be the same.
    EXPECT_EQ(engine::Referable::LiveCount(), objects);
}

TEST_F(LobbyTest, ListHoldsNoMoreRoomsThanAServerCanAndAGoneRoomMakesPlace) {
    constexpr int kMost = Lobby::kMostRooms;
    // Standing rooms, as many in a frame as the link brings, and then more frames of them.
    int next = 1;
    // next lives outside the lambda, so a second call goes on numbering where the first stopped.
    const auto listMore = [&](int count) {
        constexpr int kPerMessage = 150;
        server.SendTogether([&] {
            for (const int last = next + count; next < last;) {
                std::vector<std::string> rooms;
                // This loop moves next and the outer one cuts the messages: 600 rooms make four
                // messages of 150.
                for (; next < last && rooms.size() < kPerMessage; ++next) rooms.push_back(Room(next));
                Receive<protoPB::UpdateRoomData>(protoPB::RoomInfoUpdate,
                                                 fmt::format("LobbyRoom: [{}]", fmt::join(rooms, ",")));
            }
        });
    };
    const auto shown = [](int id) { return fmt::format("混战 Melee {}", id); };

    listMore(kMost + 300);
    listMore(600);
    auto names = NamesOfAll();
    // The first kMost rooms keep their places. The 300 + 600 = 900 after them are left out, with a
    // single error rather than one for each.
    EXPECT_EQ(names.size(), kMost);
    EXPECT_EQ(names.back(), shown(kMost));
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("left out")));

    Update(Room(1, 0, "RsEmpty"));
    // One place is free and two rooms ask for it in the same message. The earlier one takes it,
    // and the other is left out.
    Receive<protoPB::UpdateRoomData>(protoPB::RoomInfoUpdate,
                                     fmt::format("LobbyRoom: [{}, {}]", Room(kMost + 7), Room(kMost + 8)));
    names = NamesOfAll();
    EXPECT_EQ(names.size(), kMost);
    EXPECT_EQ(names.front(), shown(2));
    EXPECT_EQ(names.back(), shown(kMost + 7));
    EXPECT_THAT(Errors(), testing::SizeIs(1));
}

TEST_F(LobbyTest, RoomOfUnknownTypeIsLoggedAndEndsTheList) {
    List({Room(1), Room(2, 1, "RsWaitingPlayer", "42"), Room(3)});
    // Room 3 is valid but comes after the bad entry, where handling of the message stops; room 1,
    // read before it, stays.
    EXPECT_THAT(Names(), ElementsAre("混战 Melee 1"));
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("unknown game type 42")));
}

TEST_F(LobbyTest, FullOrPlayingRoomTakesNoClicks) {
    // A GTMelee room holds six, so it is full at 6 and open at 5. With 2 players it has space but
    // is in play, and so takes no clicks either.
    List({Room(1, 6)});
    EXPECT_FALSE(CanPress(Item(0)));
    Update(Room(1, 5));
    EXPECT_TRUE(CanPress(Item(0)));
    Update(Room(1, 2, "RSInGaming"));
    EXPECT_FALSE(CanPress(Item(0)));
}

TEST_F(LobbyTest, LastRoomOfALongListCanBeJoinedAgainAfterARefusal) {
    // The character is added to the profile before it becomes the default, and the request below
    // has to carry it in place of RTHuman.
    Global::Instance().RoleInfo->AddRoleType(protoPB::RTThor);
    LocalStorage::SetDefaultRole(protoPB::RTThor);
    for (int id = 1; id <= 20; ++id) Update(Room(id));

    Press(Item(19));
    EXPECT_THAT(server.Take<protoPB::IntoRoomRequest>(protoPB::IntoRoomByID),
                ElementsAre(Reads("RoomID: 20 RoleType: RTThor")));
    // Blocked while the answer is awaited, so that another press cannot ask twice.
    EXPECT_FALSE(CanPress(Item(19)));

    AnswerJoin("IDInRoom: 3");
    EXPECT_THAT(BoxTexts(), ElementsAre("提示", "该房间正游戏中"));
    // The refusal carried IDInRoom 3, which must not be taken over as the local role.
    EXPECT_EQ(Client::GetInstance()->LocalRoleID(), -1);
    Confirm();
    EXPECT_TRUE(CanPress(Item(19)));
}

TEST_F(LobbyTest, RoomsPressedBeforeARefusalCanAllBePressedAgain) {
    List({Room(1), Room(2), Room(3)});
    Press(Item(0));
    Press(Item(1));
    // Two requests are under way, and this one refusal has to release both items.
    AnswerJoin("");
    Confirm();
    EXPECT_TRUE(CanPress(Item(0)));
    EXPECT_TRUE(CanPress(Item(1)));
    EXPECT_TRUE(CanPress(Item(2)));
}

TEST_F(LobbyTest, AcceptedJoinLeadsWhereTheGameTypeSays) {
    struct Case {
        int type;
        const char* scene;
        protoPB::EGameType current;
    };
    int number = 0;
    // Type 42 comes with a success code but is unknown here: the player stays in the lobby with
    // GTNone, though the role ID is set even then.
    for (const Case& join :
         {Case{42, "Lobby", protoPB::GTNone}, Case{protoPB::GTTeam, "InRoom", protoPB::GTTeam},
          Case{protoPB::GTTutorial, "Tutorial", protoPB::GTTutorial}}) {
        // Lets the scene change begun in the round before finish, so that it cannot replace the
        // lobby opened next.
        AwaitScene(Destination());
        OpenScene("Lobby");
        // The number grows each round, so an ID left from the round before cannot pass for the new
        // one.
        AnswerJoin(fmt::format("ErrorCode: SE_NoneErr IDInRoom: {} GameType: {}", ++number, join.type));
        EXPECT_EQ(Destination(), join.scene);
        EXPECT_EQ(Global::Instance().CurGameType, join.current);
        EXPECT_EQ(Client::GetInstance()->LocalRoleID(), number);
    }
}

TEST_F(LobbyTest, CreatesTheChosenModeOnceForEachShowingOfThePanel) {
    Press("NewRoom");
    Choose("Modes", 2);
    EXPECT_THAT(TextOf("Goal"), HasSubstr("last team"));
    Press("Create");
    // A second try at creating the room, by key. The press before it has already sent the request,
    // so one is expected in all.
    TapKey(engine::Key::Enter);
    EXPECT_THAT(server.Take<protoPB::CreateRoomRequest>(protoPB::CreateRoom),
                ElementsAre(Reads("RoomType: GTTeam RoleType: RTHuman")));

    AnswerJoin("");
    Confirm();
    // The refusal does not free the button; closing the panel and opening it again does.
    EXPECT_FALSE(CanPress("Create"));
    Press("Close");
    Press("NewRoom");
    EXPECT_TRUE(CanPress("Create"));
}

TEST_F(LobbyTest, BoxComesBeforeAnOpenListAndThePanelBeneath) {
    Press("NewRoom");
    Press("Modes");
    AnswerJoin("");
    // Two keys are tapped and just the box is gone afterwards: the list of modes still shows its
    // options, and no room was asked for.
    TapKey(engine::Key::Escape);
    TapKey(engine::Key::Enter);
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_TRUE(IsShown("Option0"));
    EXPECT_THAT(server.Take<protoPB::CreateRoomRequest>(protoPB::CreateRoom), IsEmpty());
}

TEST_F(LobbyTest, OffersTheTutorialAndPracticeToALonePlayer) {
    // The second press in an attempt sends nothing, as the first is still waiting. The second
    // attempt shows that a refusal frees the button again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Press("Tutorial");
        Press("Tutorial");
        EXPECT_THAT(server.Take<protoPB::CreateRoomRequest>(protoPB::CreateRoom),
                    ElementsAre(Reads("RoomType: GTTutorial RoleType: RTHuman")));
        AnswerJoin("");
        Confirm();
    }
    Press("Practice");
    EXPECT_EQ(Destination(), "Single");
}

TEST_F(LobbyTest, EveryButtonClicksBeforeItActs) {
    // Without a platform user the Bind button could not be pressed.
    Global::Instance().GCData.emplace(LocalUser{"G:7", "ann_7"});
    struct Case {
        std::vector<const char*> opening;
        const char* button;
        std::vector<std::string> sounds;
    };
    const std::vector<std::string> click{"Sounds/click"};
    const std::vector<std::string> asks{"Sounds/click", "Sounds/popwindow"};
    // The opening presses lead to the button under test, and their sounds are dropped before it is
    // pressed. Practice leaves the lobby and stands last, so no further round has to cope with its
    // scene change.
    for (const Case& step :
         {Case{{"NewRoom", "Modes"}, "Option2", click}, Case{{"NewRoom"}, "CreateRoomPanel/Close", click},
          Case{{"OpenBag"}, "ProfilePanel/Close", click},
          Case{{"OpenAccount"}, "BindAccountPanel/Close", click},
          Case{{"OpenAccount"}, "BindAccountPanel/Bind", click}, Case{{"OpenShop"}, "GemPanel/Buy", click},
          Case{{"Characters"}, "CharacterScreen/GemBuy", asks},
          Case{{"Characters"}, "CharacterScreen/GoldBuy", asks}, Case{{}, "Practice", click}}) {
        SCOPED_TRACE(step.button);
        OpenScene("Lobby");
        for (const char* button : step.opening) Press(button);
        TakeSounds();
        Press(step.button);
        EXPECT_EQ(TakeSounds(), step.sounds);
        // Closes the box that the purchase buttons open, so that it does not lie over the next
        // round.
        MsgBoxManager::Instance()->CloseCurrentMsgBox();
    }
}

TEST_F(LobbyTest, EveryPanelOpensWholeOverTheLobbyAndCloses) {
    for (const auto& [button, panel] : {std::pair{"NewRoom", "CreateRoomPanel"},
                                        {"Characters", "CharacterScreen"},
                                        {"OpenBag", "ProfilePanel"},
                                        {"OpenShop", "GemPanel"},
                                        {"OpenAccount", "BindAccountPanel"}}) {
        SCOPED_TRACE(panel);
        // Drops the sounds of the round before, so the click expected here belongs to this button.
        TakeSounds();
        Press(button);
        EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/click"));
        EXPECT_TRUE(IsShown(panel));
        // One lobby button stands for those beneath: the open panel has to keep presses from
        // reaching it.
        EXPECT_FALSE(CanPress("Tutorial"));
        EXPECT_THAT(CutTexts(), IsEmpty());
        TapKey(engine::Key::Escape);
        EXPECT_FALSE(IsShown(panel));
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
