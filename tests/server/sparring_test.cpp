#include "server/sparring/sparring.h"

#include <gmock/gmock.h>

#include "proto/decode.h"
#include "support/wire/local_server.h"

namespace server {
namespace {

/// A tutorial with one player, watched as a client would.
class Tutorial {
public:
    explicit Tutorial(std::uint32_t seed)
        : match(*tables.FindMode(protoPB::GTTutorial), seed, [this](const Frame& frame) { Watch(frame); }),
          sparring(match, tables, seed) {
        protoPB::RoleInfoInRoom info;
        info.set_id(1);
        match.Add(info, *tables.FindPawn(protoPB::RTHuman));
    }

    void Step() {
        match.Step();
        sparring.Step();
    }

    Tables tables{LoopbackOptions().resourceDir};
    Match match;
    Sparring sparring;
    std::vector<Time> arrivals;
    std::map<protoPB::EOpType, int> operations;
    std::map<int, int> deaths;

private:
    void Watch(const Frame& frame) {
        if (frame.command == protoPB::TutorialNewRoleIn) arrivals.push_back(match.State().now);
        if (frame.command == protoPB::GameEvent) WatchEvent(Decode<protoPB::GameEventPackage>(frame.body));
        if (frame.command != protoPB::ReqOperate) return;
        const auto operation = Decode<protoPB::OperatePackage>(frame.body);
        ++operations[operation.optype()];
        if (operation.optype() == protoPB::Move)
            WatchMove(operation.oprole(), Decode<protoPB::OpMove>(operation.data()));
    }

    void WatchEvent(const protoPB::GameEventPackage& event) {
        if (event.eventtype() != protoPB::Evt_RoleDead) return;
        const int player = Decode<protoPB::GERoleDead>(event.data()).roleid();
        ++deaths[player];
        lastMoves.erase(player);
    }

    /// A client walks the character on from each report, so the next must be about where that leads.
    void WatchMove(int player, const protoPB::OpMove& move) {
        const Arena& arena = match.State();
        const Point reported{move.x(), move.y()};
        EXPECT_EQ(arena.grid.At(arena.grid.CellAt(reported)), Tile::Floor);
        if (lastMoves.contains(player) && arena.characters.at(player).IsAlive()) {
            const auto& [last, at] = lastMoves.at(player);
            const auto heading = static_cast<Direction>(last.direction());
            const Point shown = Moved({last.x(), last.y()}, heading, last.speed() * Seconds(arena.now - at));
            EXPECT_LT(Distance(shown, reported), 0.25F);
            EXPECT_TRUE(heading == Direction::Stop || arena.now - at <= kReportInterval);
        }
        lastMoves[player] = {move, arena.now};
    }

    std::map<int, std::pair<protoPB::OpMove, Time>> lastMoves;
};

TEST(SparringTest, TheyArriveOneByOneDigCollectAndFindAnIdlePlayerWhoWinsNothing) {
    Tutorial tutorial(1);
    while (tutorial.match.State().now < 3min) tutorial.Step();

    EXPECT_THAT(tutorial.arrivals, testing::ElementsAre(0s, 2s, 20s, 40s));
    EXPECT_GT(tutorial.match.State().brokenCrates.size(), 15U);
    EXPECT_GT(tutorial.operations[protoPB::PickUpBuff], 3);
    EXPECT_GT(tutorial.deaths[1], 0);
    EXPECT_FALSE(tutorial.match.State().knockouts.contains(0));
    const int accidents = tutorial.deaths[5] + tutorial.deaths[6] + tutorial.deaths[7];
    EXPECT_LT(accidents, tutorial.operations[protoPB::DropBomb] / 10);
}

TEST(SparringTest, APlayerNoBetterThanThemWins) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        Tutorial tutorial(seed);
        SparringCharacter player(tutorial.match, 1, seed);
        while (!tutorial.match.IsOver() && tutorial.match.State().now < 6min) {
            tutorial.Step();
            player.Step();
        }
        EXPECT_TRUE(tutorial.match.IsOver()) << "seed " << seed;
    }
}

}  // namespace
}  // namespace server
