#include "server/wire_test.h"

namespace {

using namespace std::chrono_literals;
using server::Cell;
using server::kFuse;
using server::kStep;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class ModesTest : public WireTest {
protected:
    /// Drops a bomb on the cell and hides at home.
    void Bomb(WirePlayer& player, Cell cell) const {
        Stand(player, cell);
        player.DropBomb(cell);
        Stand(player, Role(player).home);
    }

    static std::vector<protoPB::GameResult> Results(WirePlayer& player) {
        return player.TakeEvents<protoPB::GameResult>(protoPB::Evt_GameOver);
    }

    void CarryHat(WirePlayer& player, Cell from, Cell to) {
        for (const Cell cell : {from, to}) {
            Stand(player, cell);
            Wait(kStep);
        }
    }

    /// Starts a melee of two, lets it run, and has the second player leave. What the first is then paid.
    std::vector<protoPB::GameResult> PaidWhenTheRivalLeavesAfter(server::Time play) {
        StartAndLoad(protoPB::GTMelee, 2);
        Wait(play);
        players[1].ExitRoom();
        Wait(kStep);
        return Results(players[0]);
    }

    static constexpr Cell kLeftPile = 91;
    static constexpr Cell kRightPile = 103;
};

TEST_F(ModesTest, MeleeGoesToTheLastOneAliveAndItsWinningsSurviveARestart) {
    StartAndLoad(protoPB::GTMelee, 3);
    players[0].Unlock(protoPB::RTOldMan, false);
    Bomb(players[0], Role(players[1]).home);
    Wait(1s);
    Bomb(players[0], Role(players[2]).home);
    Wait(kFuse + 5s + 3s - kStep);
    EXPECT_THAT(Results(players[0]), IsEmpty());
    Wait(kStep);
    EXPECT_THAT(Results(players[0]),
                ElementsAre(Reads("RoleID: 1 WinRank: 34 CurRank: 34 WinGold: 150 CurGold: 150")));
    EXPECT_THAT(Results(players[1]),
                ElementsAre(Reads("RoleID: 2 WinRank: 5 CurRank: 5 WinGold: 40 CurGold: 340")));
    Wait(200s);
    EXPECT_THAT(Results(players[0]), IsEmpty());
    EXPECT_EQ(players[0].EnterLobby().roomlist_size(), 0);

    server.Restart();
    EXPECT_THAT(WirePlayer(server).LogIn(players[0].Token()).roleinfo(),
                Reads(R"(Gold: 150 Gem: 10 Rank: 34 RoleTypes: "\001\002" PlayerName: "P1")"));
}

TEST_F(ModesTest, TeamWinsWithItsFallenOnceTheRivalsAreDeadOrGone) {
    StartAndLoad(protoPB::GTTeam, 4);
    Bomb(players[0], Role(players[1]).home);
    Bomb(players[3], Role(players[2]).home);
    Wait(30s);
    EXPECT_THAT(Results(players[0]), IsEmpty());
    players[3].ExitRoom();
    Wait(kStep);
    EXPECT_EQ(Results(players[0]).at(0).wingold(), 135);
    EXPECT_EQ(Results(players[2]).at(0).wingold(), 135);
    EXPECT_EQ(Results(players[1]).at(0).wingold(), 55);
    EXPECT_THAT(Results(players[3]), IsEmpty());
}

TEST_F(ModesTest, SurvivorsDrawWhenTimeIsUp) {
    StartAndLoad(protoPB::GTMelee, 2);
    Wait(180s - kStep);
    EXPECT_THAT(Results(players[0]), IsEmpty());
    Wait(kStep);
    for (WirePlayer& player : players) EXPECT_EQ(Results(player).at(0).wingold(), 60);
}

TEST_F(ModesTest, AllTheHatsWin) {
    StartAndLoad(protoPB::GTHat, 2);
    for (int hat = 0; hat < 3; ++hat) {
        EXPECT_THAT(Results(players[1]), IsEmpty());
        CarryHat(players[1], kLeftPile, kRightPile);
    }
    EXPECT_EQ(Results(players[1]).at(0).wingold(), 120);
    EXPECT_EQ(Results(players[0]).at(0).wingold(), 40);
}

TEST_F(ModesTest, TheMostHatsWinWhenTimeIsUp) {
    StartAndLoad(protoPB::GTHat, 2);
    CarryHat(players[0], kRightPile, kLeftPile);
    Wait(240s);
    EXPECT_EQ(Results(players[0]).at(0).wingold(), 120);
    EXPECT_EQ(Results(players[1]).at(0).wingold(), 40);
}

TEST_F(ModesTest, TutorialIsJoinedInProgress) {
    WirePlayer& first = NewPlayer();
    first.Create(protoPB::GTTutorial);
    Wait(5s);
    EXPECT_THAT(first.TakeAll(), IsEmpty());
    EXPECT_THAT(first.OpenTutorial(),
                Reads(R"(RoleInfos { InitPos: 12 RoleInfo { ID: 1 Name: "P1" RoleType: RTHuman } )"
                      "Propertys { Speed: 3 Power: 1 MaxDrop: 2 } }"));
    WirePlayer& late = NewPlayer();
    late.Join(1);
    Stand(first, 13);
    first.DropBomb(13);
    Wait(2s);
    first.DropBomb(1);
    Wait(1s);
    EXPECT_THAT(late.TakeAll(), IsEmpty());

    const auto state = late.OpenTutorial();
    EXPECT_THAT(state.roleinfos(), SizeIs(3));
    EXPECT_THAT(state.alreadydestroynodes(), ElementsAre(14));
    EXPECT_THAT(state.bombs(), testing::Contains(Reads("GID: 1 Power: 1")));
    EXPECT_THAT(late.TakeEvents<protoPB::GEBombExplosion>(protoPB::Evt_BombExplosion),
                ElementsAre(Reads("FrezzeRoles { RoleID: 1 GID: 13 }")));
    EXPECT_THAT(late.TakeAll(), IsEmpty());
    EXPECT_EQ(first.Take<protoPB::TutorialRoleInfo>(protoPB::TutorialNewRoleIn).back().roleinfo().id(), 2);
}

TEST_F(ModesTest, TutorialStandsStillWhileEverybodyInItLoads) {
    WirePlayer& first = NewPlayer();
    first.Create(protoPB::GTTutorial);
    first.OpenTutorial();
    Wait(5s);  // Sparring characters come and walk.
    WirePlayer& late = NewPlayer();
    late.Join(1);
    first.ExitRoom();
    late.Sync();
    const auto scene = [&] {
        std::vector<std::tuple<int, float, float>> places;
        for (const auto& [id, character] : State().characters)
            places.emplace_back(id, character.position.x, character.position.y);
        return places;
    };
    const server::Time left = State().now;
    const auto places = scene();
    ASSERT_THAT(places, SizeIs(testing::Gt(0U)));

    Wait(10s);
    EXPECT_EQ(State().now, left);
    EXPECT_EQ(scene(), places);
    const auto state = late.OpenTutorial();
    EXPECT_THAT(state.roleinfos(), SizeIs(places.size() + 1));
    Wait(1s);
    EXPECT_EQ(State().now, left + 1s);
}

TEST_F(ModesTest, ARivalWhoLeavesEarlyGivesNoWin) {
    EXPECT_THAT(PaidWhenTheRivalLeavesAfter(server::kPlayForAWalkover - kStep),
                ElementsAre(Reads("RoleID: 1 CurGold: 300")));
}

TEST_F(ModesTest, ARivalWhoLeavesAfterAFairPartOfTheMatchGivesTheWholeWin) {
    EXPECT_THAT(PaidWhenTheRivalLeavesAfter(server::kPlayForAWalkover),
                ElementsAre(Reads("RoleID: 1 WinRank: 30 CurRank: 30 WinGold: 120 CurGold: 420")));
}

TEST_F(ModesTest, FiveKnockoutsEndTheTutorialAndPayNobodyWhoOpensItLater) {
    WirePlayer& player = NewPlayer();
    player.Create(protoPB::GTTutorial);
    WirePlayer& late = NewPlayer();
    late.Join(1);
    player.OpenTutorial();
    std::vector<protoPB::GameResult> results;
    for (int turn = 0; turn < 1000 && results.empty(); ++turn) {
        player.TakeAll();
        for (const auto& [id, other] : State().characters) {
            if (other.Team() != 0 && other.IsAlive()) Bomb(player, State().CellOf(other));
        }
        Wait(1s);
        results = Results(player);
    }
    EXPECT_THAT(results, ElementsAre(Reads("RoleID: 1 WinRank: 40 CurRank: 40 WinGold: 195 CurGold: 495")));
    late.OpenTutorial();
    EXPECT_THAT(Results(late), ElementsAre(Reads("RoleID: 2 CurGold: 300")));
}

}  // namespace
