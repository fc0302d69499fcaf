/*
 * Plays tutorial matches step by step on the match's own clock and checks how the computer-driven
 * characters behave. Tutorial advances match and sparring together, and the frames that the match
 * sends come back through Watch, which times and counts them and compares movement reports with
 * each other. The tests then read those tallies and the match state. One test instead starts a
 * Server on a changed config folder and expects it to throw.
 */
#include "server/sparring/sparring.h"

#include <filesystem>
#include <fstream>
#include <numeric>

#include <gmock/gmock.h>

#include "proto/decode.h"
#include "support/temporary_folder.h"
#include "support/wire/local_server.h"

namespace server {
namespace {

/// A tutorial with one player, watched as a client would.
class Tutorial {
public:
    // Member order matters: tables feed match, and both feed sparring. The containers that Watch
    // fills come later still, so the match may send its first frames from Add on, not while it is
    // being built. The callback holds this, so a Tutorial must stay where it is.
    explicit Tutorial(std::uint32_t seed)
        : match(*tables.FindMode(protoPB::GTTutorial), seed, [this](const Frame& frame) { Watch(frame); }),
          sparring(match, tables, seed) {
        protoPB::RoleInfoInRoom info;
        info.set_id(1);
        match.Add(info, *tables.FindPawn(protoPB::RTHuman));
    }

    // The match goes first, so that sparring decides on the state of this step and not of the
    // last.
    void Step() {
        match.Step();
        sparring.Step();
    }

    Tables tables{LoopbackOptions().resourceDir};
    Match match;
    Sparring sparring;
    std::vector<Time> arrivals;
    std::map<protoPB::EOpType, int> operations;
    std::map<int, std::vector<Time>> drops;  ///< By player.
    std::map<int, int> deaths;

private:
    void Watch(const Frame& frame) {
        if (frame.command == protoPB::TutorialNewRoleIn) arrivals.push_back(match.State().now);
        if (frame.command == protoPB::GameEvent) WatchEvent(Decode<protoPB::GameEventPackage>(frame.body));
        if (frame.command != protoPB::ReqOperate) return;
        const auto operation = Decode<protoPB::OperatePackage>(frame.body);
        ++operations[operation.optype()];
        if (operation.optype() == protoPB::DropBomb) drops[operation.oprole()].push_back(match.State().now);
        if (operation.optype() == protoPB::Move)
            WatchMove(operation.oprole(), Decode<protoPB::OpMove>(operation.data()));
    }

    void WatchEvent(const protoPB::GameEventPackage& event) {
        if (event.eventtype() != protoPB::Evt_RoleDead) return;
        const int player = Decode<protoPB::GERoleDead>(event.data()).roleid();
        ++deaths[player];
        // Death cuts the walk short, so the next report starts afresh instead of being measured
        // against the old one.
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
            // The last report is walked on by speed times elapsed time: at speed 3 and after 0.2
            // s, the next must lie within 0.25 of the point 0.6 further along.
            const Point shown = Moved({last.x(), last.y()}, heading, last.speed() * Seconds(arena.now - at));
            EXPECT_LT(Distance(shown, reported), 0.25F);
            // Standing still needs no further reports; a walker must report again within
            // kReportInterval.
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
    // Player 1 sends nothing, so these deaths are not its doing. The division below drops the
    // remainder: 57 bombs allow 4 deaths.
    const int accidents = tutorial.deaths[5] + tutorial.deaths[6] + tutorial.deaths[7];
    EXPECT_LT(accidents, tutorial.operations[protoPB::DropBomb] / 10);
}

TEST(SparringTest, TheFirstDawdlesAndBombsRarelyAndTheLastPlaysAtFullStrength) {
    Tutorial tutorial(1);
    std::map<int, int> steps;
    std::map<int, int> walks;
    while (tutorial.match.State().now < 4min) {
        tutorial.Step();
        for (const auto& [id, character] : tutorial.match.State().characters) {
            if (!character.IsAlive()) continue;
            ++steps[id];
            if (character.heading != Direction::Stop) ++walks[id];
        }
    }
    // adjacent_difference copies the first time unchanged, so the minimum starts at the second
    // entry: drops at 3, 12 and 20 s give 3, 9 and 8, and the answer is 8 s. The player needs two
    // drops or more.
    const auto shortestGap = [&](int player) {
        const std::vector<Time>& times = tutorial.drops[player];
        std::vector<Time> gaps(times.size());
        std::adjacent_difference(times.begin(), times.end(), gaps.begin());
        return *std::min_element(gaps.begin() + 1, gaps.end());
    };
    // A share of the steps lived, since the characters arrive at different times and die. The cast
    // prevents integer division, which would cut the share to 0 or 1.
    const auto walking = [&](int player) { return static_cast<double>(walks[player]) / steps[player]; };
    EXPECT_GE(shortestGap(5), 7s);
    EXPECT_LT(shortestGap(7), 4s);
    EXPECT_LT(walking(5), 0.7 * walking(7));
}

TEST(SparringTest, ServerWithoutACharacterOfTheTutorialDoesNotStart) {
    TemporaryFolder resources;
    const std::filesystem::path config = resources.Path() + "/Config";
    // The edit below is made in a copy, so the config that other tests load stays whole.
    std::filesystem::copy(LoopbackOptions().resourceDir + "/Config", config);
    std::fstream table(config / "AICfg.bytes", std::ios::in | std::ios::out | std::ios::binary);
    auto pawns = Decode<protoPB::PawnCfgArray>(std::string(std::istreambuf_iterator<char>(table), {}));
    auto& rows = *pawns.mutable_data();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const auto& pawn) { return pawn.roletype() == protoPB::RTEngineer; }),
               rows.end());
    table.close();
    // Truncating matters: the new table is shorter, and old bytes left behind it would be read as
    // well.
    table.open(config / "AICfg.bytes", std::ios::out | std::ios::trunc | std::ios::binary);
    table << pawns.SerializeAsString();
    table.close();

    TemporaryFolder data;
    Options options = LoopbackOptions(data.Path());
    options.resourceDir = resources.Path();
    EXPECT_THAT([&] { Server server(options); },
                testing::ThrowsMessage<std::runtime_error>("the tutorial needs the character RTEngineer"));
}

TEST(SparringTest, APlayerNoBetterThanThemWins) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        Tutorial tutorial(seed);
        SparringCharacter player(tutorial.match, 1, seed);
        // Six minutes bounds a match that does not end: the check after the loop then fails and
        // names the seed.
        while (!tutorial.match.IsOver() && tutorial.match.State().now < 6min) {
            tutorial.Step();
            player.Step();
        }
        EXPECT_TRUE(tutorial.match.IsOver()) << "seed " << seed;
    }
}

}  // namespace
}  // namespace server
