#include <deque>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "proto/decode.h"
#include "server/rooms/lobby.h"
#include "server/store/database.h"
#include "server/wire_test.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using RoomsTest = WireTest;

std::vector<std::string> Updates(WirePlayer& watcher) {
    std::vector<std::string> rooms;
    for (const auto& update : watcher.Take<protoPB::UpdateRoomData>(protoPB::RoomInfoUpdate)) {
        for (const auto& room : update.lobbyroom()) rooms.push_back(room.ShortDebugString());
    }
    return rooms;
}

std::vector<int> ReadyPlayers(WirePlayer& player) {
    std::vector<int> numbers;
    for (const auto& ready : player.TakeOperations<protoPB::Ready>(protoPB::OpReady)) {
        if (ready.message.isready()) numbers.push_back(ready.actor);
    }
    return numbers;
}

TEST_F(RoomsTest, LobbyFollowsARoomFromItsCreationToItsEnd) {
    WirePlayer watcher(server);
    watcher.SignUp("Eve");
    watcher.EnterLobby();
    watcher.ExitRoom();  // What the practice scene's quit button sends.
    watcher.EnterLobby();
    const auto step = [&] { server.Advance(server::kStep); };
    NewPlayer().Create(protoPB::GTTeam);
    step();
    NewPlayer().Join(1);
    players[1].SetReady();
    step();
    players[0].SetReady();
    step();
    EXPECT_EQ(watcher.Join(1).errorcode(), protoPB::SE_IntoRoomFailed);
    players[0].ExitRoom();
    step();
    players[1].EnterLobby();
    step();
    EXPECT_THAT(Updates(watcher), ElementsAre("ID: 1 RoleCount: 1 Type: GTTeam State: RsWaitingPlayer",
                                              "ID: 1 RoleCount: 2 Type: GTTeam State: RsWaitingPlayer",
                                              "ID: 1 RoleCount: 2 Type: GTTeam State: RSInGaming",
                                              "ID: 1 RoleCount: 1 Type: GTTeam State: RSInGaming",
                                              "ID: 1 Type: GTTeam State: RsEmpty"));
}

TEST_F(RoomsTest, LobbyNewsComeOnceAStepWithoutRoomsThatCameAndWent) {
    WirePlayer& watcher = NewPlayer();
    watcher.EnterLobby();
    WirePlayer& churner = NewPlayer();
    WirePlayer& host = NewPlayer();
    host.Create(protoPB::GTMelee);
    for (int i = 0; i < 2; ++i) {
        churner.Create(protoPB::GTTeam);
        churner.ExitRoom();
    }
    host.ExitRoom();
    host.Create(protoPB::GTMelee);
    EXPECT_THAT(Updates(watcher), IsEmpty());
    server.Advance(server::kStep);
    EXPECT_THAT(Updates(watcher), ElementsAre("ID: 4 RoleCount: 1 Type: GTMelee State: RsWaitingPlayer"));
    server.Advance(server::kStep);
    EXPECT_THAT(Updates(watcher), IsEmpty());
}

TEST_F(RoomsTest, AHostOpensAFewRoomsAtOnceAndThenOneASecond) {
    WirePlayer& churner = NewPlayer();
    const auto opened = [&](int tries) {
        int count = 0;
        for (int i = 0; i < tries; ++i) {
            if (churner.Create(protoPB::GTMelee).errorcode() == protoPB::SE_NoneErr) ++count;
            churner.ExitRoom();
        }
        return count;
    };
    EXPECT_EQ(opened(10), 3);
    server.Advance(500ms);
    EXPECT_EQ(opened(5), 0);
    server.Advance(500ms);
    EXPECT_EQ(opened(5), 1);
    // Another host is not held up by this one.
    EXPECT_EQ(NewPlayer().Create(protoPB::GTMelee).errorcode(), protoPB::SE_NoneErr);
}

TEST(RoomNumberTest, NumbersStartAgainFromOneAfterTheLargestAndSkipThoseThatStand) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    std::map<int, std::unique_ptr<server::Room>> standing;
    for (const int id : {kLargest, 1, 2, 4}) standing[id];
    const std::pair<int, int> cases[] = {{kLargest - 2, kLargest - 1}, {kLargest - 1, 3}, {3, 5}, {0, 3}};
    for (const auto& [last, next] : cases) EXPECT_EQ(server::FreeRoomNumber(last, standing), next) << last;
}

TEST(RoomNumberTest, TheLobbyOpensTheRoomAfterTheLargestAsNumberOne) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    struct QuietLink : server::Link {
        void Write(std::string_view) override {}
        void OnClose(std::string_view) override {}
    } link;
    const server::Tables tables(LoopbackOptions().resourceDir);
    server::Accounts accounts(":memory:");
    std::deque<server::Player> hosts;
    server::Lobby lobby(tables, accounts, 1, kLargest - 1);
    for (const char* name : {"Ann", "Bo"}) {
        hosts.push_back({link, accounts.FindByToken(accounts.Register(name).value()).value()});
        protoPB::CreateRoomRequest request;
        request.set_roomtype(protoPB::GTMelee);
        request.set_roletype(protoPB::RTHuman);
        lobby.Create(hosts.back(), request);
    }
    std::vector<int> numbers;
    for (const auto& [number, room] : lobby.Rooms()) numbers.push_back(number);
    EXPECT_THAT(numbers, ElementsAre(1, kLargest));
}

TEST_F(RoomsTest, LongRoomListContinuesAsUpdates) {
    for (int i = 0; i < 220; ++i) NewPlayer().Create(protoPB::GTMelee);
    server.Advance(server::kStep);
    WirePlayer& watcher = NewPlayer();
    const int first = watcher.EnterLobby().roomlist_size();
    EXPECT_THAT(Updates(watcher), SizeIs(220 - first));
}

TEST_F(RoomsTest, JoinsAreChecked) {
    WirePlayer& host = NewPlayer();
    EXPECT_EQ(host.Create(protoPB::GTTest).errorcode(), protoPB::SE_IntoRoomFailed);
    EXPECT_EQ(host.Create(protoPB::GTMelee, protoPB::RTThor).errorcode(), protoPB::SE_IntoRoomFailed);
    EXPECT_EQ(host.Join(1).errorcode(), protoPB::SE_IntoRoomFailed);
    EXPECT_THAT(host.Create(protoPB::GTMelee), Reads("ErrorCode: SE_NoneErr IDInRoom: 1 GameType: GTMelee"));
    EXPECT_EQ(host.Join(1).errorcode(), protoPB::SE_IntoRoomFailed);
    for (int number = 2; number <= 6; ++number) EXPECT_EQ(NewPlayer().Join(1).idinroom(), number);
    EXPECT_EQ(NewPlayer().Join(1).errorcode(), protoPB::SE_IntoRoomFailed);
    server.Advance(server::kStep);
    EXPECT_EQ(players.back().EnterLobby().roomlist(0).state(), protoPB::RsFull);
}

TEST_F(RoomsTest, MeleePlayersEachKeepAColourOfTheirOwn) {
    NewPlayer().Create(protoPB::GTMelee);
    NewPlayer().Join(1);
    NewPlayer().Join(1);
    players[1].ExitRoom();
    players[2].SelectTeam(0);
    NewPlayer().Join(1);
    const auto room = players.back().OpenWaitingRoom();
    std::vector<int> teams;
    for (const auto& role : room.roleinfolist()) teams.push_back(role.team());
    EXPECT_THAT(teams, ElementsAre(0, 2, 1));
}

TEST_F(RoomsTest, StartNeedsEverybodyReadyAndTwoSides) {
    WirePlayer& host = NewPlayer();
    WirePlayer& guest = NewPlayer();
    host.Create(protoPB::GTTeam);
    host.SetReady();
    guest.Join(1);
    EXPECT_THAT(host.Take<protoPB::RoleInfoInRoom>(protoPB::NewRoleIn),
                ElementsAre(Reads(R"(ID: 2 Name: "P2" RoleType: RTHuman Team: 1)")));
    host.SetReady();
    guest.SetReady();
    for (const int team : {0, 2, -1}) guest.SelectTeam(team);
    EXPECT_THAT(host.TakeOperations<protoPB::OpSelectTeam>(protoPB::SelectTeam), SizeIs(1));
    host.SetReady();
    host.SelectTeam(1);
    host.SetReady();

    const std::string start =
        "GameType: GTTeam GameTime: 180 RoleInfo { RoleId: 1 GID: 134 } RoleInfo { RoleId: 2 GID: 60 } "
        "Err: SE_NoneErr";
    EXPECT_THAT(host.Take<protoPB::StartGameData>(protoPB::StartGame),
                ElementsAre(Reads("Err: SE_TeamNotEnough"), Reads("Err: SE_NotAllReady"),
                            Reads("Err: SE_TeamNotEnough"), Reads(start)));
    EXPECT_THAT(guest.Take<protoPB::StartGameData>(protoPB::StartGame), ElementsAre(Reads(start)));
}

TEST_F(RoomsTest, ReadyStatesAreResentToANewcomerAndAfterAHostChange) {
    NewPlayer().Create(protoPB::GTMelee);
    for (int i = 0; i < 2; ++i) {
        NewPlayer().Join(1);
        players.back().SetReady();
    }
    WirePlayer& late = NewPlayer();
    late.Join(1);
    EXPECT_EQ(late.OpenWaitingRoom().hostroleid(), 1);
    EXPECT_THAT(ReadyPlayers(late), ElementsAre(2, 3));

    players[0].Disconnect();
    EXPECT_EQ(late.Await<protoPB::ChangeRoomHost>(protoPB::UpdateRoomHost).newhost(), 2);
    EXPECT_THAT(late.TakeEvents<protoPB::GEExitRoom>(protoPB::Evt_RoleExitRoom),
                ElementsAre(Reads("RoomID: 1")));
    EXPECT_THAT(ReadyPlayers(late), ElementsAre(3));
}

TEST_F(RoomsTest, MatchTrafficWaitsForALoadingPlayerAndTheClockForTenSeconds) {
    Start(protoPB::GTMelee, 2);
    WirePlayer& quick = players[0];
    WirePlayer& slow = players[1];
    slow.TakeAll();
    Stand(quick, 0);
    // The acting player is the connection's own, whoever the envelope names.
    quick.Send(server::OperationFrame(protoPB::DropBomb, slow.Number(), protoPB::OpDropBomb()));
    Wait(10s);
    EXPECT_EQ(State().now, 0s);
    Wait(3s);
    EXPECT_EQ(State().now, 3s);
    EXPECT_THAT(slow.TakeAll(), IsEmpty());

    Stand(slow, Role(slow).home);
    EXPECT_EQ(slow.TakeOperations<protoPB::OpDropBomb>(protoPB::DropBomb).at(0).actor, quick.Number());
    EXPECT_THAT(slow.TakeEvents<protoPB::GEBombExplosion>(protoPB::Evt_BombExplosion), SizeIs(1));
}

}  // namespace

/// From now on a rule of the room fails whenever it tells the players anything: no client takes so long a
/// frame.
void Break(const server::Arena& arena) {
    auto& broken = const_cast<server::Arena&>(arena);
    broken.broadcast = [tell = broken.broadcast](const server::Frame& frame) {
        tell({frame.command, std::string(server::kMaxServerBody + 1, '!')});
    };
}

TEST_F(RoomsTest, RoomThatFailsIsClosedWithAnErrorAndTheRestGoOn) {
    auto lines = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
    spdlog::default_logger()->sinks().push_back(lines);
    StartAndLoad(protoPB::GTTeam, 2);
    WirePlayer& learner = NewPlayer();
    learner.Create(protoPB::GTTutorial);
    learner.OpenTutorial();
    server.Advance(server::kStep);
    WirePlayer& watcher = NewPlayer();
    watcher.EnterLobby();

    // The tutorial fails in its own step, when its first sparring character arrives.
    Break(server.MatchIn(2));
    server.Advance(3s);
    learner.AwaitClose();
    EXPECT_THROW(server.MatchIn(2), std::out_of_range);
    players[0].DropBomb(Role(players[0]).home);
    EXPECT_THAT(players[1].TakeOperations<protoPB::OpDropBomb>(protoPB::DropBomb), SizeIs(1));
    EXPECT_EQ(State().now, 3s + server::kStep);

    // The match fails in a request.
    Break(State());
    protoPB::OpDropBomb drop;
    drop.set_gid(Role(players[1]).home);
    players[1].Send(server::OperationFrame(protoPB::DropBomb, 0, drop));
    players[0].AwaitClose();
    players[1].AwaitClose();
    server.Advance(server::kStep);
    EXPECT_THAT(Updates(watcher), ElementsAre("ID: 2 State: RsEmpty", "ID: 1 State: RsEmpty"));
    EXPECT_EQ(watcher.Create(protoPB::GTTutorial).errorcode(), protoPB::SE_NoneErr);

    const std::vector<std::string> logged = lines->last_formatted();
    spdlog::default_logger()->sinks().pop_back();
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("[error] room 2 is closed: bad frame length")));
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("[error] room 1 is closed: bad frame length")));
}

TEST_F(RoomsTest, TimedStepThatCannotDecodeClosesOnlyItsRoom) {
    WirePlayer& learner = NewPlayer();
    learner.Create(protoPB::GTTutorial);
    learner.OpenTutorial();
    auto& broken = const_cast<server::Arena&>(server.MatchIn(1));
    broken.broadcast = [](const server::Frame&) { throw DecodeError("a message of its own"); };
    server.Advance(3s);
    learner.AwaitClose();
    EXPECT_EQ(NewPlayer().Create(protoPB::GTTutorial).errorcode(), protoPB::SE_NoneErr);
}

TEST_F(RoomsTest, DatabaseThatFailsAJoinerClosesItsLinkAndNotTheRoom) {
    WirePlayer& host = NewPlayer();
    host.Create(protoPB::GTMelee);
    WirePlayer& joiner = NewPlayer();
    server::Database(server.DataDir() + "/accounts.sqlite").Run("DELETE FROM accounts WHERE name = 'P2'");
    joiner.Send(protoPB::IntoRoomByID, [] {
        protoPB::IntoRoomRequest request;
        request.set_roomid(1);
        request.set_roletype(protoPB::RTHuman);
        return request;
    }());
    joiner.AwaitClose();
    EXPECT_EQ(NewPlayer().Join(1).errorcode(), protoPB::SE_NoneErr);
    EXPECT_THAT(host.OpenWaitingRoom().roleinfolist(), SizeIs(2));
}
