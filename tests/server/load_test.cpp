#include <cstdlib>
#include <thread>

#include "server/rules/moves.h"
#include "server/wire_test.h"
#include "support/child_process.h"

namespace {

constexpr int kRooms = 25;
constexpr int kPlayersPerRoom = 8;
constexpr int kMovesPerRound = 3;
/// Exact in a float near a start cell, and so small that the server takes every report however many come.
constexpr float kPlaceStep = 1.0F / (1 << 18);

std::chrono::seconds Duration() {
    const char* seconds = std::getenv("TILEBANG_LOAD_SECONDS");
    return std::chrono::seconds(seconds ? std::stoi(seconds) : 3);
}

/// The server on its own thread and the real clock, as it runs for players.
class RunningServer {
public:
    RunningServer() : server(LoopbackOptions(folder.Path())), thread([this] { server.Run(); }) {}
    ~RunningServer() {
        server.Stop();
        thread.join();
    }

    TemporaryFolder folder;
    server::Server server;
    std::thread thread;
};

/// A player whose moves carry a count in their position, and who checks everybody's count.
struct CountingPlayer {
    explicit CountingPlayer(int port) : wire(port) {}

    /// Where each player of the room starts, from the start message.
    void LearnStarts(const server::Grid& grid) {
        const auto message = wire.Await<protoPB::StartGameData>(protoPB::StartGame);
        for (const auto& start : message.roleinfo()) {
            origins[start.roleid()] = grid.Centre(start.gid());
        }
    }

    /// Steps to and fro by the centre of the player's start cell.
    server::Point PlaceOf(int player, int count) const {
        const server::Point origin = origins.at(player);
        const int row = count / 1024;
        const int across = row % 2 == 0 ? count % 1024 : 1023 - count % 1024;
        return {origin.x + static_cast<float>(across) * kPlaceStep,
                origin.y + static_cast<float>(row) * kPlaceStep};
    }
    int CountAt(int player, const protoPB::OpMove& move) const {
        const server::Point origin = origins.at(player);
        const int row = static_cast<int>((move.y() - origin.y) / kPlaceStep);
        const int across = static_cast<int>((move.x() - origin.x) / kPlaceStep);
        return row * 1024 + (row % 2 == 0 ? across : 1023 - across);
    }

    void SendMove() {
        const auto move = server::MoveReport(server::Direction::Stop, 3, PlaceOf(wire.Number(), sent++));
        wire.Send(server::OperationFrame(protoPB::Move, 0, move));
    }

    void Listen() {
        for (const server::Frame& frame : wire.TakeAll()) {
            if (frame.command != protoPB::ReqOperate) continue;
            const auto operation = Decode<protoPB::OperatePackage>(frame.body);
            if (operation.optype() != protoPB::Move) continue;
            // A later place of the sender than the last heard: some are left out, none comes out of order.
            const int count = CountAt(operation.oprole(), Decode<protoPB::OpMove>(operation.data()));
            const auto last = lastHeard.try_emplace(operation.oprole(), -1).first;
            ASSERT_GT(count, last->second) << "from " << operation.oprole();
            last->second = count;
            order = order * 31 + operation.oprole();
        }
    }

    WirePlayer wire;
    std::map<int, server::Point> origins;  ///< By player.
    int sent = 0;
    std::map<int, int> lastHeard;  ///< The count of the last place heard, by sender.
    std::uint64_t order = 0;       ///< A hash of who spoke when.
};

/// Runs for TILEBANG_LOAD_SECONDS.
TEST(LoadTest, TwoHundredPlayersInTwentyFiveRoomsHearEachOthersLastPlaceInOrder) {
    RunningServer running;
    std::deque<CountingPlayer> players;
    for (int room = 1; room <= kRooms; ++room) {
        for (int seat = 0; seat < kPlayersPerRoom; ++seat) {
            WirePlayer& player = players.emplace_back(running.server.GamePort()).wire;
            player.SignUp("P" + std::to_string(players.size()));
            ASSERT_EQ((seat == 0 ? player.Create(protoPB::GTTeam) : player.Join(room)).idinroom(), seat + 1);
            if (seat > 0) player.SetReady();
        }
        players[players.size() - kPlayersPerRoom].wire.SetReady();
    }
    const server::Grid grid(server::Tables(LoopbackOptions().resourceDir).FindMode(protoPB::GTTeam)->layout);
    for (CountingPlayer& player : players) player.LearnStarts(grid);

    const auto end = std::chrono::steady_clock::now() + Duration();
    do {
        for (int i = 0; i < kMovesPerRound; ++i) {
            for (CountingPlayer& player : players) player.SendMove();
        }
        for (CountingPlayer& player : players) ASSERT_NO_FATAL_FAILURE(player.Listen());
    } while (std::chrono::steady_clock::now() < end);

    // The last of each sender's moves goes out at the next step at the latest.
    const int last = players.front().sent - 1;
    AwaitTruth("everybody's last place", [&] {
        for (CountingPlayer& player : players) player.Listen();
        if (testing::Test::HasFatalFailure()) return true;
        return std::all_of(players.begin(), players.end(), [&](const CountingPlayer& player) {
            return player.lastHeard.size() == kPlayersPerRoom &&
                   std::all_of(player.lastHeard.begin(), player.lastHeard.end(),
                               [&](const auto& sender) { return sender.second == last; });
        });
    });
    for (std::size_t i = 0; i < players.size(); ++i)
        EXPECT_EQ(players[i].order, players[i - i % kPlayersPerRoom].order);
    RecordProperty("frames", players[0].sent * kPlayersPerRoom * static_cast<int>(players.size()));
}

}  // namespace
