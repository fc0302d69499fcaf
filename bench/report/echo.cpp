#include "bench/report/echo.h"

#include <deque>
#include <future>
#include <random>
#include <thread>

#include "bench/figures.h"
#include "server/rules/moves.h"
#include "support/wire/wire_player.h"

namespace bench {
namespace {

constexpr int kRooms = 25;
constexpr int kPlayersPerRoom = 8;
constexpr double kMovesPerSecond = 10;
constexpr std::chrono::seconds kDuration(5);

using Room = std::deque<WirePlayer>;

void StartMatch(Room& room, int number, int port) {
    for (int seat = 0; seat < kPlayersPerRoom; ++seat) {
        // The server lets one address open a few accounts a minute, so each player comes from its own.
        const auto from =
            WirePlayer::kLocalHost + static_cast<std::uint32_t>(number * kPlayersPerRoom + seat);
        WirePlayer& player = room.emplace_back(
            port, [] {}, from);
        player.SignUp("P" + std::to_string(number * kPlayersPerRoom + seat));
        if (seat == 0) {
            player.Create(protoPB::GTTeam);
        } else {
            player.Join(number);
            player.SetReady();
        }
    }
    room.front().SetReady();
}

double TimeEcho(WirePlayer& player) {
    const auto move = server::MoveReport(server::Direction::Right, 3, {0.5f, 0.5f});
    const auto start = Clock::now();
    player.Send(server::OperationFrame(protoPB::Move, 0, move));
    for (;;) {
        const auto heard = player.Await<protoPB::OperatePackage>(protoPB::ReqOperate);
        if (heard.optype() == protoPB::Move && heard.oprole() == player.Number()) break;
    }
    return Milliseconds(Clock::now() - start);
}

std::vector<double> Play(Room& room, unsigned seed) {
    std::minstd_rand dice(seed * 7919);
    std::exponential_distribution pause(kMovesPerSecond * kPlayersPerRoom);
    std::vector<double> echoes;
    const auto start = Clock::now();
    for (std::chrono::duration<double> due{}; due < kDuration; due += decltype(due)(pause(dice))) {
        std::this_thread::sleep_until(start + due);
        echoes.push_back(TimeEcho(room[echoes.size() % room.size()]));
    }
    return echoes;
}

}  // namespace

std::vector<double> MeasureEchoes(int gamePort) {
    std::deque<Room> rooms;
    for (int number = 1; number <= kRooms; ++number) StartMatch(rooms.emplace_back(), number, gamePort);

    std::vector<std::future<std::vector<double>>> matches;
    matches.reserve(rooms.size());
    for (Room& room : rooms)
        matches.push_back(std::async(std::launch::async, Play, std::ref(room), matches.size() + 1));

    std::vector<double> echoes;
    for (auto& match : matches) {
        const std::vector<double> more = match.get();
        echoes.insert(echoes.end(), more.begin(), more.end());
    }
    return echoes;
}

}  // namespace bench
