#include "server/net/client_clock.h"

#include <cmath>
#include <stdexcept>

#include <gmock/gmock.h>

#include "server/rules/moves.h"
#include "server/wire_test.h"

namespace server {
namespace {

std::string Text(const Transit& transit) {
    return std::to_string(transit.least.count()) + " " + std::to_string(transit.likely.count()) + " " +
           std::to_string(transit.most.count());
}

class ClientClockTest : public testing::Test {
protected:
    void Ping(float seconds, Time arrival) { clock.Ping(seconds, arrival); }
    std::string TransitOf(Time arrival) const { return Text(clock.TransitOf(arrival)); }

    ClientClock clock;
};

TEST_F(ClientClockTest, FramesBetweenPingsWereSentWithinTheIntervalAfterTheFirst) {
    EXPECT_EQ(TransitOf(5s), "0 0 0");  // Before any ping, as if sent as it came.
    Ping(10, 100'040ms);
    Ping(11, 101'090ms);  // Held up 50 ms more than the first.
    // On time: most likely as fast as the ping before it.
    EXPECT_EQ(TransitOf(101'400ms), "0 50 360");
    // Held up for 3 s along with the next two pings, which come together: sent within a second of the last.
    Ping(12, 105'000ms);
    Ping(13, 105'000ms);
    EXPECT_EQ(TransitOf(105'000ms), "860 1960 1960");
    EXPECT_EQ(TransitOf(105'001ms), "861 1960 1961");
    // Long after the last ping, it can still only have been sent within the interval after it.
    EXPECT_EQ(TransitOf(108'000ms), "3860 3960 4960");
}

TEST_F(ClientClockTest, PingsThatTellNothingAreIgnoredAndAFastClockGainsNothing) {
    Ping(10, 100'040ms);
    Ping(11, 101'040ms);
    const std::string before = TransitOf(101'500ms);
    for (const float fake : {NAN, INFINITY, -1.0F, 0.0F, 1e9F, 9.0F, 11.2F}) Ping(fake, 101'200ms);
    EXPECT_EQ(TransitOf(101'500ms), before);

    // Twice as fast: each ping is then the fastest ever, and frames after it seem sent no earlier than it
    // came.
    Ping(13, 102'040ms);
    Ping(15, 103'040ms);
    EXPECT_EQ(TransitOf(103'540ms), "0 0 500");
}

}  // namespace
}  // namespace server

namespace {

using namespace std::chrono_literals;
using StreamClockTest = WireTest;

/// A ping that carries the client's clock, as a client's does, and its answer.
void Ping(WirePlayer& player, float seconds) {
    protoPB::PingPong ping;
    ping.set_time(seconds);
    player.Send(protoPB::Ping, ping);
    player.Await<protoPB::PingPong>(protoPB::Ping);
}

/// The first of five cells of floor in a row.
server::Cell LaneStart(const server::Grid& grid) {
    for (server::Cell cell = 0; cell < grid.CellCount(); ++cell) {
        bool free = true;
        for (int step = 0; step < 5 && free; ++step) {
            const auto ahead = grid.Ahead(cell, server::Direction::Right, step);
            free = ahead && grid.At(*ahead) == server::Tile::Floor;
        }
        if (free) return cell;
    }
    throw std::runtime_error("no lane on the map");
}

TEST_F(StreamClockTest, ReportsHeldUpWithThePingsBetweenThemAreTakenAsTheWalkTheyWere) {
    StartAndLoad(protoPB::GTMelee, 2);
    WirePlayer& walker = players.front();
    const server::Cell start = LaneStart(State().grid);
    Stand(walker, start);
    const server::Point from = State().grid.Centre(start);
    Ping(walker, 50);
    // It walks on for 1.2 s at 3 cells a second, but all it sends is held up until 2 s have passed.
    Wait(2s);
    for (int report = 1; report <= 12; ++report) {
        if (report == 11) Ping(walker, 51);
        const auto move = server::MoveReport(server::Direction::Right, 3, {from.x + 0.3F * report, from.y});
        walker.Send(server::OperationFrame(protoPB::Move, 0, move));
    }
    walker.Sync();
    EXPECT_EQ(Role(walker).refusedReports, 0);
    EXPECT_FLOAT_EQ(Role(walker).position.x, from.x + 3.6F);
}

}  // namespace
