#include "bench/report/echo.h"

#include <cmath>
#include <deque>
#include <future>
#include <thread>

#include "bench/figures.h"
#include "server/rules/moves.h"
#include "server/store/tables.h"
#include "support/wire/wire_player.h"

namespace bench {
namespace {

constexpr int kRooms = 25;
constexpr int kPlayersPerRoom = 8;
constexpr std::chrono::seconds kDuration(5);
constexpr protoPB::EGameType kMode = protoPB::GTTeam;
constexpr protoPB::ERoleType kCharacter = protoPB::RTHuman;
/// How far from its cell's centre a walker turns: it never leaves the cell.
constexpr float kReach = 0.4F;

/// A player who walks to and fro through the centre of its starting cell, along its row, at its
/// character's speed, and reports where it is as the client does while walking.
struct Walker {
    Walker(int port, std::uint32_t from)
        : wire(
              port, [] {}, from) {}

    /// Where it is `time` after leaving the centre, heading right, and which way it heads.
    std::pair<server::Point, server::Direction> At(Clock::duration time) const {
        const float lap = 4 * kReach / speed;
        const float phase = std::fmod(std::chrono::duration<float>(time).count(), lap) / lap;
        const bool right = phase < 0.25F || phase >= 0.75F;
        const float across = phase < 0.25F ? phase : phase < 0.75F ? 0.5F - phase : phase - 1;
        const float offset = 4 * kReach * across;
        return {server::Moved(centre, offset < 0 ? server::Direction::Left : server::Direction::Right,
                              std::abs(offset)),
                right ? server::Direction::Right : server::Direction::Left};
    }

    WirePlayer wire;
    server::Point centre;
    float speed = 0;
};

using Room = std::deque<Walker>;

void StartMatch(Room& room, int number, int port) {
    for (int seat = 0; seat < kPlayersPerRoom; ++seat) {
        // The server lets one address open a few accounts a minute, so each player comes from its own.
        const auto from =
            WirePlayer::kLocalHost + static_cast<std::uint32_t>(number * kPlayersPerRoom + seat);
        WirePlayer& player = room.emplace_back(port, from).wire;
        player.SignUp("P" + std::to_string(number * kPlayersPerRoom + seat));
        if (seat == 0) {
            player.Create(kMode, kCharacter);
        } else {
            player.Join(number, kCharacter);
            player.SetReady();
        }
    }
    room.front().wire.SetReady();
}

/// Each stands on the centre of its starting cell, which tells the server that its scene is open. The relay
/// of that is not an echo to time.
void Load(Room& room, const server::Grid& grid, float speed) {
    for (Walker& walker : room) {
        const auto start = walker.wire.Await<protoPB::StartGameData>(protoPB::StartGame);
        for (const auto& place : start.roleinfo()) {
            if (place.roleid() == walker.wire.Number()) walker.centre = grid.Centre(place.gid());
        }
        walker.speed = speed;
        walker.wire.Report(walker.centre);
        walker.wire.TakeOperations<protoPB::OpMove>(protoPB::Move);
    }
}

/// Sends where the walker is, and waits for the server to relay it back. A refused report comes back as a
/// stop at the last place taken.
Echo TimeEcho(Walker& walker, Clock::duration walked) {
    const auto [place, heading] = walker.At(walked);
    const auto start = Clock::now();
    walker.wire.Send(
        server::OperationFrame(protoPB::Move, 0, server::MoveReport(heading, walker.speed, place)));
    for (;;) {
        const auto heard = walker.wire.Await<protoPB::OperatePackage>(protoPB::ReqOperate);
        if (heard.optype() != protoPB::Move || heard.oprole() != walker.wire.Number()) continue;
        const auto move = Decode<protoPB::OpMove>(heard.data());
        return {Milliseconds(Clock::now() - start), move.x() != place.x || move.y() != place.y};
    }
}

/// Every walker reports once a report interval, each at its own moment of it, so that the room's reports
/// come evenly; the rooms are spread over the interval too. Each leaves its centre at its first report.
std::vector<Echo> Play(Room& room, int number) {
    const auto spacing =
        std::chrono::duration_cast<Clock::duration>(server::kReportInterval) / kPlayersPerRoom;
    const auto start = Clock::now() + spacing * number / kRooms;
    std::vector<Echo> echoes;
    for (auto due = start; due < start + kDuration; due += spacing) {
        std::this_thread::sleep_until(due);
        const std::size_t seat = echoes.size() % room.size();
        echoes.push_back(TimeEcho(room[seat], Clock::now() - (start + spacing * static_cast<int>(seat))));
    }
    return echoes;
}

}  // namespace

std::vector<Echo> MeasureEchoes(int gamePort, const std::string& resourceDir) {
    const server::Tables tables(resourceDir);
    const server::Grid grid(tables.FindMode(kMode)->layout);
    const float speed = tables.FindPawn(kCharacter)->speed().min();

    std::deque<Room> rooms;
    for (int number = 1; number <= kRooms; ++number) StartMatch(rooms.emplace_back(), number, gamePort);
    for (Room& room : rooms) Load(room, grid, speed);

    std::vector<std::future<std::vector<Echo>>> matches;
    matches.reserve(rooms.size());
    for (Room& room : rooms) {
        matches.push_back(
            std::async(std::launch::async, Play, std::ref(room), static_cast<int>(matches.size())));
    }
    std::vector<Echo> echoes;
    for (auto& match : matches) {
        const std::vector<Echo> more = match.get();
        echoes.insert(echoes.end(), more.begin(), more.end());
    }
    return echoes;
}

}  // namespace bench
