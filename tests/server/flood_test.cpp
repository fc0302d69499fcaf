#include <atomic>
#include <cerrno>
#include <deque>
#include <iostream>
#include <map>
#include <numeric>
#include <optional>
#include <thread>

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/net/session.h"
#include "server/rules/moves.h"
#include "server/server_process.h"
#include "server/wire_test.h"

namespace {

using namespace std::chrono_literals;
using server::Frame;
using Clock = std::chrono::steady_clock;

/// The real client takes at most this many packages in a frame, at 60 frames a second.
constexpr std::size_t kPackagesPerFrame = 256;
constexpr auto kClientFrame = std::chrono::microseconds(16'667);

Frame Ping(float time) {
    protoPB::PingPong ping;
    ping.set_time(time);
    return server::MessageFrame(protoPB::Ping, ping);
}

std::string Encoded(const Frame& frame, int copies = 1) {
    std::string bytes;
    for (int i = 0; i < copies; ++i) bytes += server::EncodeFrame(frame, server::Sender::Client);
    return bytes;
}

/// A peer on a bare non-blocking socket: it may send faster than the server reads, and read as slowly as
/// a client does.
class BarePlayer {
public:
    explicit BarePlayer(int port) : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
        const sockaddr_in address{.sin_family = AF_INET,
                                  .sin_port = htons(static_cast<std::uint16_t>(port)),
                                  .sin_addr = {htonl(INADDR_LOOPBACK)}};
        connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    BarePlayer(const BarePlayer&) = delete;
    BarePlayer& operator=(const BarePlayer&) = delete;
    ~BarePlayer() { close(socket); }

    int Socket() const { return socket; }
    bool IsLinked() const { return linked; }

    /// As much of the bytes as the socket takes now.
    std::size_t Offer(std::string_view bytes) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno != EAGAIN && errno != EINPROGRESS) linked = false;
        return sent > 0 ? static_cast<std::size_t>(sent) : 0;
    }
    void Send(const Frame& frame) {
        std::string_view rest = bytes.assign(Encoded(frame));
        AwaitTruth("room to send", [&] {
            rest.remove_prefix(Offer(rest));
            return rest.empty() || !linked;
        });
    }

    /// Reads what has come, as long as fewer than `most` frames wait. Returns the frames that wait.
    std::size_t Read(std::size_t most = SIZE_MAX) {
        char chunk[16384];
        while (linked && inbox.size() < most) {
            const ssize_t size = recv(socket, chunk, sizeof chunk, 0);
            if (size == 0 || (size < 0 && errno != EAGAIN)) linked = false;
            if (size <= 0) break;
            reader.Append({chunk, static_cast<std::size_t>(size)});
            while (auto frame = reader.Next()) inbox.push_back(std::move(*frame));
        }
        return inbox.size();
    }
    /// What a client takes in one frame.
    std::deque<Frame> TakeFrame() {
        Read(kPackagesPerFrame);
        std::deque<Frame> taken;
        while (!inbox.empty() && taken.size() < kPackagesPerFrame) {
            taken.push_back(std::move(inbox.front()));
            inbox.pop_front();
        }
        return taken;
    }
    /// Reads until a frame of the command comes, and drops those before it.
    std::string Await(protoPB::EClientMsg command) {
        AwaitTruth(EnumName(command), [&] {
            Read();
            while (!inbox.empty() && inbox.front().command != command) inbox.pop_front();
            if (!linked) throw std::runtime_error("the link closed");
            return !inbox.empty();
        });
        std::string body = std::move(inbox.front().body);
        inbox.pop_front();
        return body;
    }

private:
    int socket;
    bool linked = true;
    std::string bytes;
    server::FrameReader reader{server::Sender::Server};
    std::deque<Frame> inbox;
};

/// The real server with players in one room whose match has started, each on its start cell.
class RealMatch {
public:
    RealMatch(protoPB::EGameType mode, int count) {
        const server::Grid grid(server::Tables(LoopbackOptions().resourceDir).FindMode(mode)->layout);
        for (int i = 0; i < count; ++i) {
            BarePlayer& player = players.emplace_back(process.port);
            SignUp(player, "P" + std::to_string(i));
            if (i == 0) {
                protoPB::CreateRoomRequest create;
                create.set_roomtype(mode);
                create.set_roletype(protoPB::RTHuman);
                player.Send(server::MessageFrame(protoPB::CreateRoom, create));
            } else {
                protoPB::IntoRoomRequest join;
                join.set_roomid(1);
                join.set_roletype(protoPB::RTHuman);
                player.Send(server::MessageFrame(protoPB::IntoRoomByID, join));
            }
            numbers.push_back(
                Decode<protoPB::IntoRoomResponse>(player.Await(protoPB::IntoRoomByID)).idinroom());
            if (i > 0) SetReady(player, numbers.back());
        }
        SetReady(players.front(), numbers.front());
        for (BarePlayer& player : players) {
            const auto start = Decode<protoPB::StartGameData>(player.Await(protoPB::StartGame));
            for (const auto& place : start.roleinfo()) homes[place.roleid()] = grid.Centre(place.gid());
        }
        for (std::size_t i = 0; i < players.size(); ++i) players[i].Send(StandingReport(i));
        for (BarePlayer& player : players) Sync(player);
    }

    server::Point Home(std::size_t player) const { return homes.at(numbers.at(player)); }
    /// A report that the player stands where it started, which the server takes however often it comes.
    Frame StandingReport(std::size_t player) const {
        const auto report = server::MoveReport(server::Direction::Stop, 3, Home(player));
        return server::OperationFrame(protoPB::Move, 0, report);
    }

    /// Reads eagerly up to the answer of a ping.
    static void Sync(BarePlayer& player) {
        player.Send(Ping(1));
        player.Await(protoPB::Ping);
    }

    TemporaryFolder folder;
    ServerProcess process{folder.Path()};
    std::deque<BarePlayer> players;
    std::vector<int> numbers;  ///< Of each player, in the room.

private:
    static void SignUp(BarePlayer& player, const std::string& name) {
        protoPB::RequestRegister registration;
        registration.set_rolename(name);
        player.Send(server::MessageFrame(protoPB::ReqRegister, registration));
        protoPB::RequestLogin login;
        login.set_cookie(Decode<protoPB::ResponseRegister>(player.Await(protoPB::ReqRegister)).cookie());
        player.Send(server::MessageFrame(protoPB::ReqLogin, login));
        player.Await(protoPB::ReqLogin);
    }
    static void SetReady(BarePlayer& player, int number) {
        protoPB::Ready ready;
        ready.set_id(number);
        ready.set_isready(true);
        player.Send(server::OperationFrame(protoPB::OpReady, number, ready));
    }

    std::map<int, server::Point> homes;  ///< By player number.
};

/// Sends copies of a frame as fast as the player's socket takes them, on a thread of its own, and counts the
/// answers to pings that come back.
class Flood {
public:
    Flood(BarePlayer& from, const Frame& frame)
        : thread([this, &from, bytes = Encoded(frame, 1000)] {
              std::size_t at = 0;
              while (!stop && from.IsLinked()) {
                  pollfd ready{.fd = from.Socket(), .events = POLLIN | POLLOUT, .revents = 0};
                  poll(&ready, 1, 10);
                  for (const Frame& answer : from.TakeFrame())
                      pongs += answer.command == protoPB::Ping ? 1 : 0;
                  at = (at + from.Offer(std::string_view(bytes).substr(at))) % bytes.size();
              }
          }) {}
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;
    ~Flood() { Stop(); }

    /// Returns how many pings were answered.
    int Stop() {
        stop = true;
        if (thread.joinable()) thread.join();
        return pongs;
    }

private:
    std::atomic<int> pongs = 0;
    std::atomic<bool> stop = false;
    std::thread thread;
};

struct Flooding {
    std::string name;
    bool pings;
};

void PrintTo(const Flooding& flooding, std::ostream* out) {
    *out << flooding.name;
}

class RealFloodTest : public testing::TestWithParam<Flooding> {};

// A sound bound: the server's steps never run ahead of real time, and a slower machine can only lower the
// counts.
TEST_P(RealFloodTest, RivalWhoReadsAsTheClientDoesStaysLinkedAndHearsOneMoveAStep) {
    RealMatch match(protoPB::GTMelee, 2);
    BarePlayer& flooder = match.players[0];
    BarePlayer& rival = match.players[1];
    const int flooderNumber = match.numbers[0];

    const auto start = Clock::now();
    int moves = 0;
    Flood flood(flooder, GetParam().pings ? Ping(1) : match.StandingReport(0));
    for (auto frame = start; frame < start + 1500ms && rival.IsLinked(); frame += kClientFrame) {
        // The client's pace, not a wait for the server.
        std::this_thread::sleep_until(frame);
        for (const Frame& package : rival.TakeFrame()) {
            if (package.command != protoPB::ReqOperate) continue;
            const auto operation = Decode<protoPB::OperatePackage>(package.body);
            if (operation.optype() == protoPB::Move && operation.oprole() == flooderNumber) ++moves;
        }
    }
    const int pongs = flood.Stop();
    const auto steps = (Clock::now() - start) / server::kStep;

    ASSERT_TRUE(rival.IsLinked());
    EXPECT_LE(moves, steps + 2);
    EXPECT_LE(pongs, server::kFramesPerStep * (steps + 2));
    RealMatch::Sync(rival);
}

INSTANTIATE_TEST_SUITE_P(Floods, RealFloodTest,
                         testing::Values(Flooding{"Moves", false}, Flooding{"Pings", true}),
                         [](const auto& info) { return info.param.name; });

// A client that reports a thousand times a second, turning at each report, then stops. Moves are counted, not
// timed, so that a slow machine cannot fail it; the times are printed.
TEST(RealTurningFloodTest, RivalSeesTheFlooderWithinAFewStepsOfWhereItIsAndHearsItsStop) {
    RealMatch match(protoPB::GTMelee, 2);
    BarePlayer& flooder = match.players[0];
    BarePlayer& rival = match.players[1];
    const int flooderNumber = match.numbers[0];
    const server::Point home = match.Home(0);
    // Each report a little farther along, within the home cell, so that what the rival hears tells which.
    constexpr int kReports = 3000;
    const auto place = [&](int report) {
        return server::Point{home.x + 0.0001F * static_cast<float>(report), home.y};
    };
    const auto report = [&](int report) {
        const auto way = report == kReports ? server::Direction::Stop
                         : report % 2 == 0  ? server::Direction::Down
                                            : server::Direction::Left;
        return server::OperationFrame(protoPB::Move, 0, server::MoveReport(way, 3, place(report)));
    };
    std::map<float, int> numberAt;
    for (int number = 0; number <= kReports; ++number) numberAt[place(number).x] = number;

    std::vector<Clock::time_point> sentAt(kReports + 1);
    int sent = 0;
    int heard = 0;
    int heardAfterTheStopWasSent = 0;
    std::optional<Clock::duration> stopTook;
    std::vector<double> behind;  ///< In seconds, for each move heard after the flood's first second.
    std::vector<int> reportsBehind;
    double mostBehindAtFirst = 0;
    const auto start = Clock::now();
    auto nextFrame = start;
    while (!stopTook && Clock::now() < start + 10s && rival.IsLinked()) {
        const auto now = Clock::now();
        for (; sent <= kReports && start + sent * 1ms <= now; ++sent) {
            sentAt[sent] = Clock::now();
            flooder.Send(report(sent));
        }
        if (now < nextFrame) {
            std::this_thread::sleep_until(std::min(nextFrame, start + sent * 1ms));
            continue;
        }
        // The client's pace. The flooder reads too, or the server would give up on it.
        nextFrame += kClientFrame;
        flooder.TakeFrame();
        for (const Frame& package : rival.TakeFrame()) {
            if (package.command != protoPB::ReqOperate) continue;
            const auto operation = Decode<protoPB::OperatePackage>(package.body);
            if (operation.optype() != protoPB::Move || operation.oprole() != flooderNumber) continue;
            const auto move = Decode<protoPB::OpMove>(operation.data());
            ++heard;
            if (sent > kReports) ++heardAfterTheStopWasSent;
            const auto found = numberAt.find(move.x());
            if (found == numberAt.end()) continue;
            if (found->second == kReports) stopTook = Clock::now() - sentAt[kReports];
            const double late = std::chrono::duration<double>(Clock::now() - sentAt[found->second]).count();
            if (Clock::now() - start < 1s) {
                mostBehindAtFirst = std::max(mostBehindAtFirst, late);
                continue;
            }
            behind.push_back(late);
            reportsBehind.push_back(sent - 1 - found->second);
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ASSERT_TRUE(rival.IsLinked());
    ASSERT_TRUE(stopTook) << "the stop never came";
    ASSERT_FALSE(behind.empty());
    std::sort(behind.begin(), behind.end());
    std::cout << fmt::format(
        "{} of {} reports passed on in {:.2f} s ({:.1f} a second); the rival saw the flooder {:.3f} s behind "
        "at most in the first second, and after it {:.3f} s behind at the median, {:.3f} s at most, {} "
        "reports at most; the stop came {:.3f} s "
        "after it was sent\n",
        heard, sent, seconds, heard / seconds, mostBehindAtFirst, behind[behind.size() / 2], behind.back(),
        *std::max_element(reportsBehind.begin(), reportsBehind.end()),
        std::chrono::duration<double>(*stopTook).count());
    // The server passes on one move of a character a step, and never runs ahead of real time.
    EXPECT_LE(heard, seconds / server::Seconds(server::kStep) + 2);
    // What waited before the stop, and what the rival had not yet read: a few moves, not a queue full.
    EXPECT_LE(heardAfterTheStopWasSent, static_cast<int>(server::kFewMovesWaiting) + 3);
}

using FloodTest = WireTest;

TEST_F(FloodTest, ASessionActsOnAStepsShareOfFramesAndTheRestWaitsInTheSocket) {
    WirePlayer& bystander = NewPlayer();
    BarePlayer flooder(server.GamePort());
    // Fixed, so that the kernel holds far fewer bytes than the flood has.
    const int buffer = 256 * 1024;
    setsockopt(flooder.Socket(), SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    // Numbered pings, as many as the socket takes while the server's clock stands still.
    std::string pings;
    for (int number = 1; number <= 300'000; ++number) pings += Encoded(Ping(static_cast<float>(number)));
    std::size_t taken = 0;
    for (int refused = 0; refused < 3 && taken < pings.size();) {
        const std::size_t offered = flooder.Offer(std::string_view(pings).substr(taken));
        taken += offered;
        refused = offered > 0 ? 0 : refused + 1;
        server.Poll();
    }
    ASSERT_TRUE(flooder.IsLinked());
    EXPECT_LT(taken, pings.size()) << "the server read all there was";

    std::vector<int> answered;
    // Within a few polls, not a long wait: a session that is never resumed fails at once.
    const auto hear = [&](int last) {
        constexpr int kPolls = 20;
        for (int poll = 0; poll < kPolls && answered.size() < static_cast<std::size_t>(last); ++poll) {
            server.Poll();
            // Loopback has the bytes there when the server's write returns, but a busy kernel may lag.
            pollfd readable{.fd = flooder.Socket(), .events = POLLIN, .revents = 0};
            ::poll(&readable, 1, 100);
            for (const Frame& pong : flooder.TakeFrame())
                answered.push_back(static_cast<int>(Decode<protoPB::PingPong>(pong.body).time()));
        }
        ASSERT_GE(answered.size(), static_cast<std::size_t>(last))
            << "answers missing after " << kPolls << " polls";
        server.Poll();
        EXPECT_THAT(flooder.TakeFrame(), testing::IsEmpty()) << "more than a step's share";
        std::vector<int> expected(last);
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(answered, expected);
    };
    hear(server::kFramesPerStep);
    bystander.Sync();
    server.Advance(server::kStep);
    hear(2 * server::kFramesPerStep);
}

TEST_F(FloodTest, AStopWhileAPlayerLoadsReachesThoseWhoHaveLoadedAtTheNextStep) {
    Start(protoPB::GTMelee, 3);
    WirePlayer& walker = players[0];
    WirePlayer& watcher = players[1];
    Stand(watcher, Role(watcher).home);
    Stand(walker, Role(walker).home);
    server.Advance(server::kStep);
    const server::Point home = State().grid.Centre(Role(walker).home);
    walker.Report({home.x + 0.1F, home.y}, server::Direction::Right);
    walker.Report({home.x + 0.2F, home.y});
    server.Advance(server::kStep);
    const auto told = watcher.TakeOperations<protoPB::OpMove>(protoPB::Move);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().actor, walker.Number());
    EXPECT_EQ(told.back().message.direction(), 0);
    EXPECT_FLOAT_EQ(told.back().message.x(), home.x + 0.2F);
}

}  // namespace
