#include "end_to_end/end_to_end_test.h"
#include "engine/core/time.h"
#include "match/characters/move_component.h"
#include "match/grid/grid.h"
#include "support/wire/lagged_client.h"

namespace {

using server::Cell;
using server::Direction;
using server::Time;
using namespace std::chrono_literals;

/// On the meadow, from the top-left start: two cells along, two across, two along and two across, between
/// pillars, and back the same way twice. No straight line from one leg to the next misses a pillar.
const std::vector<Cell> kStairs{2, 32, 34, 64, 34, 32, 2, 0, 2, 32, 34, 64, 34, 32, 2, 0};

struct Hiccup {
    std::string name;
    Time stall;
    /// The link stalls as the walker turns at this corner of the stairs.
    std::size_t atCorner;
    /// Whether the walker stops three legs on, two seconds later, or walks on to the end.
    bool stands;
};

void PrintTo(const Hiccup& hiccup, std::ostream* out) {
    *out << hiccup.name;
}

Direction Towards(engine::Vec3 away) {
    if (std::abs(away.x) > std::abs(away.z)) return away.x > 0 ? Direction::Right : Direction::Left;
    return away.z > 0 ? Direction::Up : Direction::Down;
}

/// The meadow's top-left corner once a rival has bombed its way through: the stairs, and a row of five cells.
class OpenedCornerTest : public EndToEndTest {
protected:
    /// Has the rival break the crates that stand on the stairs and along their second row, and go home.
    void OpenTheStairs(WirePlayer& rival) {
        for (const Cell bomb : {17, 34}) {
            Put(rival, bomb);
            rival.DropBomb(bomb);
            Put(rival, OnServer(rival.Number()).home);
            Await("the blast", [&] { return Arena().bombs.empty(); });
        }
        ExpectAgreement();
        for (const Cell opened : {19, 32, 33, 35}) ASSERT_EQ(Arena().grid.At(opened), server::Tile::Floor);
        // What the rival is told of the walker's moves is compared with what its client reports from here.
        TakeToldOfMe();
        lockstep.reported.clear();
    }

    /// Steers to each corner in turn, standing `pause` seconds at each, and calls `turned` with its index
    /// there.
    void Walk(std::size_t corners, const std::function<void(std::size_t)>& turned, double pause = 0) {
        for (std::size_t corner = 0; corner < corners; ++corner) {
            const engine::Vec3 target = Grid().GetPosition(kStairs.at(corner));
            const auto rest = [&] { return target - OnClient(Me()).Self().Position(); };
            const Direction way = Towards(rest());
            keyboard.Steer(way);
            Await(fmt::format("the corner at cell {}", kStairs.at(corner)), [&] {
                onFrame();
                return glm::dot(rest(), Heading(static_cast<EDirection>(way))) < 0.08f;
            });
            turned(corner);
            if (pause > 0) {
                keyboard.Steer(Direction::Stop);
                const double until = engine::Time() + pause;
                Await("the end of a pause", [&] { return engine::Reached(until); });
            }
        }
        keyboard.Steer(Direction::Stop);
    }

    /// The moves of the walker that the rival has been told of since the last look.
    std::vector<protoPB::OpMove> TakeToldOfMe() {
        for (const auto& move : others.front().TakeOperations<protoPB::OpMove>(protoPB::Move)) {
            if (move.actor == Me()) toldOfMe.push_back(move.message);
        }
        return toldOfMe;
    }

    /// Once the link has settled: the rival has been told every turn and stop that the client reported, in
    /// order, and sees the walker within half a cell of where its client shows it.
    void ExpectEveryTurnAndStopTold() {
        // Those that wait go one a step.
        const double until = engine::Time() + server::Seconds(server::kStep) * server::kMostMovesWaiting;
        Await("the moves that wait", [&] { return engine::Reached(until); });
        ExpectAgreement();
        const auto told = TakeToldOfMe();
        ASSERT_FALSE(told.empty()) << "the rival heard nothing of the walk";
        EXPECT_EQ(Ways(told), Ways(lockstep.reported));
        const engine::Vec3 shown = OnClient(Me()).Self().Position();
        EXPECT_LT(server::Distance({shown.x, shown.z}, {told.back().x(), told.back().y()}), 0.5f)
            << "the rival sees the walker elsewhere";
    }

    std::function<void()> onFrame = [] {};
    std::vector<protoPB::OpMove> toldOfMe;
};

/// The link stalls while the client walks the stairs. Once the reports of that time have come, the server and
/// the others see the walker where its client shows it, and it was never held back.
class StalledLinkTest : public OpenedCornerTest, public testing::WithParamInterface<Hiccup> {
protected:
    /// A second after the held reports have come, looks once.
    void Watch() {
        if (!releasedAt || looked || !engine::Reached(*releasedAt + 1)) return;
        looked = true;
        const server::Character& walker = OnServer(Me());
        EXPECT_EQ(walker.refusedReports, 0);

        // While it walks, the server knows it as it was when it last reported, a trip of the link ago.
        const Lockstep::Lag& up = lockstep.toServer;
        const float slack =
            keyboard.Held() == Direction::Stop
                ? 0.01f
                : walker.Speed() * (server::Seconds(up.mean + up.jitter) + 2 * MoveComponent::moveSyncRate);
        const engine::Vec3 shown = OnClient(Me()).Self().Position();
        EXPECT_LT(server::Distance({shown.x, shown.z}, walker.position), slack)
            << fmt::format("the client shows {}, {} and the server has {}, {}", shown.x, shown.z,
                           walker.position.x, walker.position.y);

        const auto told = TakeToldOfMe();
        ASSERT_FALSE(told.empty()) << "the rival heard nothing of the walk";
        EXPECT_LT(server::Distance({told.back().x(), told.back().y()}, walker.position), 0.01f)
            << "the rival sees the walker elsewhere";
    }

    std::optional<double> releasedAt;
    bool looked = false;
};

TEST_P(StalledLinkTest, WalkerIsSeenWhereItsClientShowsIt) {
    const Hiccup& hiccup = GetParam();
    LogInAs(protoPB::RTHuman);
    WirePlayer& rival = AddOther();
    lockstep.SetLag({80ms, 20ms});
    Host(protoPB::GTMelee);
    ASSERT_EQ(OnServer(Me()).home, 0);
    OpenTheStairs(rival);

    const std::size_t corners = hiccup.stands ? hiccup.atCorner + 4 : kStairs.size();
    onFrame = [&] { Watch(); };
    Walk(corners, [&](std::size_t corner) {
        if (corner != hiccup.atCorner) return;
        lockstep.Stall(hiccup.stall);
        releasedAt = engine::Time() + server::Seconds(hiccup.stall);
    });
    Await("a second after the stall", [&] {
        Watch();
        return looked;
    });
    ExpectEveryTurnAndStopTold();
}

// Frames that a lost segment held come together, stops and turns among them.
TEST_F(OpenedCornerTest, OverAJitteryLossyLinkTheRivalIsToldEveryTurnAndStopOfAWalkerWhoPauses) {
    LogInAs(protoPB::RTHuman);
    WirePlayer& rival = AddOther();
    lockstep.SetLag({80ms, 70ms, 0.02});
    Host(protoPB::GTMelee);
    OpenTheStairs(rival);
    Walk(
        kStairs.size(), [](std::size_t) {}, 0.15);
    ExpectEveryTurnAndStopTold();
}

TEST_F(OpenedCornerTest, SprinterWhoseClientHasNotHeardOfABarrierMayStepIntoIt) {
    constexpr Cell kBarrier = 34;
    LogInAs(protoPB::RTHuman);
    WirePlayer& engineer = AddOther();
    lockstep.SetLag({150ms, 50ms});
    Host(protoPB::GTMelee, {protoPB::RTEngineer});
    OpenTheStairs(engineer);
    Put(engineer, kBarrier - 15);
    WalkTo(30);

    // It rises as soon as the sprinter is no longer caught in it, as far as the server knows.
    const server::Point centre = Arena().grid.Centre(kBarrier);
    everyStep = [&] {
        if (!Arena().barriers.empty() || server::Distance(Arena().PositionOf(OnServer(Me())), centre) > 1.7f)
            return;
        engineer.UseSkill(Direction::Up);
        EXPECT_FALSE(Arena().barriers.at(kBarrier).passable.contains(Me())) << "it rose around the sprinter";
    };
    keyboard.Steer(Direction::Right);
    TapKey(engine::Key::Q);
    bool steppedIn = false;
    Await("the barrier", [&] {
        steppedIn |= !Arena().barriers.empty() && OnClient(Me()).Self().Position().x > centre.x - 0.5f;
        return OnClient(Me()).Self().Position().x > centre.x + 0.8f;
    });
    everyStep = [] {};
    EXPECT_TRUE(steppedIn) << "the barrier stopped the sprinter before its cell";
    keyboard.Steer(Direction::Stop);
    ExpectAgreement();
}

/// The faults of a rival's link, and of the player's own.
struct Fault {
    std::string name;
    Lockstep::Lag lag;
    /// The rival's link stalls for this long, two seconds into its walk.
    Time stall{};
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

/// How many of the ways in `sent` the others learnt of, in order.
std::size_t WaysLearnt(const std::vector<int>& sent, const std::vector<int>& learnt) {
    std::vector<std::vector<std::size_t>> common(sent.size() + 1,
                                                 std::vector<std::size_t>(learnt.size() + 1));
    for (std::size_t i = 1; i <= sent.size(); ++i) {
        for (std::size_t j = 1; j <= learnt.size(); ++j) {
            common[i][j] = sent[i - 1] == learnt[j - 1] ? common[i - 1][j - 1] + 1
                                                        : std::max(common[i - 1][j], common[i][j - 1]);
        }
    }
    return common[sent.size()][learnt.size()];
}

/// The player watches a rival who walks the stairs honestly, pausing at every other corner, behind a faulty
/// link of its own; the player's link is as faulty.
class WatchedWalkerTest : public OpenedCornerTest, public testing::WithParamInterface<Fault> {};

TEST_P(WatchedWalkerTest, HearsEveryTurnAndStopInOrderAndDrawsTheWalkerWhereItsClientHasIt) {
    const Fault& fault = GetParam();
    LogInAs(protoPB::RTHuman);
    WirePlayer& walker = AddOther();
    Host(protoPB::GTMelee);
    OpenTheStairs(walker);
    Put(walker, kStairs.front());
    ExpectAgreement();

    // Up and down the stairs from their second cell, three times: never through the player's cell.
    const server::Grid& grid = Arena().grid;
    std::deque<Leg> legs;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t corner = 1; corner < 7; ++corner) {
            const server::Point from = grid.Centre(kStairs[corner - 1]);
            const server::Point to = grid.Centre(kStairs[corner]);
            const engine::Vec3 away{to.x - from.x, 0, to.y - from.y};
            legs.push_back({Towards(away), server::Distance(from, to)});
            if (corner % 2 == 0) legs.push_back({Direction::Stop, 0.15F});
        }
    }
    const int rival = walker.Number();
    LaggedClient client(grid.Centre(kStairs.front()), OnServer(rival).Speed(),
                        [&](const LaggedClient::Frame& frame, Time) {
                            if (!frame.ping) return walker.Operate(protoPB::Move, frame.report);
                            protoPB::PingPong ping;
                            ping.set_time(*frame.ping);
                            walker.Send(protoPB::Ping, ping);
                        });
    client.legs = std::move(legs);
    client.latency = fault.lag.mean;
    client.jitter = fault.lag.jitter;
    client.loss = fault.lag.loss;
    if (fault.stall > Time{}) {
        client.stallFrom = Arena().now + 2s;
        client.stallUntil = client.stallFrom + fault.stall;
    }
    lockstep.SetLag(fault.lag);
    lockstep.heard.clear();
    everyStep = [&] { client.Step(Arena().now); };

    // How long the player draws the rival more than a cell from where the rival's own client has it.
    double off = 0;
    double longestOff = 0;
    double offSince = 0;
    double lastOffAt = 0;
    const double start = engine::Time();
    while (!client.IsDone() || engine::Time() < lastOffAt + 1) {
        ASSERT_LT(engine::Time() - start, 60) << "the walk did not end";
        RunFrame(kFrame);
        const engine::Vec3 drawn = OnClient(rival).Self().Position();
        const bool isOff = server::Distance({drawn.x, drawn.z}, client.Position()) > 1;
        if (!isOff) continue;
        if (lastOffAt < engine::Time() - kFrame * 1.5) offSince = engine::Time() - kFrame;
        off += kFrame;
        lastOffAt = engine::Time();
        longestOff = std::max(longestOff, lastOffAt - offSince);
    }
    everyStep = [] {};
    ExpectAgreement();

    const auto& heard = lockstep.heard[rival];
    const std::vector<int> sentWays = Ways(client.Reported());
    const std::vector<int> heardWays = Ways(heard);
    const double settled =
        fault.stall > Time{} ? lastOffAt - (start + server::Seconds(2s + fault.stall)) : 0.0;
    std::cout << fmt::format(
        "{}: {} of {} moves heard, {} of {} turns and stops; drawn more than a cell off for {:.2f} s of "
        "{:.1f} s, "
        "{:.2f} s at the longest, the last {:.2f} s after the stall ended\n",
        fault.name, heard.size(), client.Reported().size(), WaysLearnt(sentWays, heardWays) - 1,
        sentWays.size() - 1, off, engine::Time() - start, longestOff, settled);
    // During a stall nothing can be drawn right; beyond it, only a few moments of a jittery walk, and the
    // picture settles soon after the stall.
    EXPECT_LE(off, server::Seconds(fault.stall) + 0.75) << "seconds drawn more than a cell off";
    EXPECT_LE(settled, 0.6) << "seconds drawn off after the stall ended";
    EXPECT_EQ(OnServer(rival).refusedReports, 0);
    EXPECT_EQ(heardWays, sentWays);
    ASSERT_FALSE(heard.empty());
    EXPECT_LT(server::Distance({heard.back().x(), heard.back().y()}, client.Position()), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Links, WatchedWalkerTest,
                         testing::Values(Fault{"JitterAndLoss", {80ms, 70ms, 0.02}},
                                         Fault{"StallOfOneAndAHalfSeconds", {80ms, 20ms}, 1500ms},
                                         Fault{"StallOfFiveSeconds", {80ms, 20ms}, 5s}),
                         [](const auto& test) { return test.param.name; });

INSTANTIATE_TEST_SUITE_P(Stairs, StalledLinkTest,
                         testing::Values(Hiccup{"HalfASecondAtACorner", 500ms, 1, false},
                                         Hiccup{"OneAndAHalfSeconds", 1500ms, 1, false},
                                         Hiccup{"TwoAndAHalfSeconds", 2500ms, 0, false},
                                         Hiccup{"ThreeSecondsThenStands", 3s, 1, true},
                                         Hiccup{"FiveSeconds", 5s, 0, false},
                                         Hiccup{"FiveSecondsThenStands", 5s, 2, true}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
