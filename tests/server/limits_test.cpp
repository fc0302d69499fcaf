/*
 * Drives a local game server over real sockets to check how it bounds strangers, players,
 * registrations, undecodable frames and log lines, and how it groups addresses for that. Raw peers
 * need the test to poll the server while they wait, and players are given the server or a polling
 * callback. Time is moved by Advance, so a burst of frames or links can fall into one moment
 * however long it really takes. The log tests swap in a capturing logger and count the lines that
 * it holds after such a burst.
 */
#include <sstream>

#include <asio/ip/address.hpp>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "server/raw_peer.h"
#include "server/wire_test.h"

namespace {

using namespace std::literals;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using LimitsTest = WireTest;

// The default limits. They are a true measure only for a server that runs with the same values, so
// tests that change a limit read it from their own options.
const server::Limits kLimits;

/// Keeps what the server logs while it lives.
class LogCapture {
public:
    // By the time this body runs, previous already holds the old logger, since members are
    // initialised first.
    LogCapture() { spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { spdlog::set_default_logger(previous); }

    // Splits all the text since the capture began, so a later count includes the lines of an
    // earlier one.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream text(stream.str());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

private:
    // Declared before the sink, which writes through a reference to it and so has to be destroyed
    // first.
    std::ostringstream stream;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink =
        std::make_shared<spdlog::sinks::ostream_sink_mt>(stream);
    std::shared_ptr<spdlog::logger> previous = spdlog::default_logger();
};

void CheckVersion(WirePlayer& player) {
    protoPB::RequestCheckVersion request;
    request.set_version("1.2");
    player.Send(protoPB::CheckVersion, request);
    player.Await<protoPB::CheckViersionRes>(protoPB::CheckVersion);
}

/// A new peer that asks for the version check, which is answered unless the link is refused.
RawPeer& Introduce(LocalServer& server, std::deque<RawPeer>& peers, const std::string& from) {
    // Adding at the back of a deque leaves references to its elements valid, so a caller may keep
    // the result. If Received is empty on return, the link was closed unanswered.
    RawPeer& peer = peers.emplace_back(server.GamePort(), from);
    peer.Send(server::EncodeFrame({protoPB::CheckVersion}, server::Sender::Client));
    while (peer.Received().empty() && !peer.IsClosed()) server.Poll();
    return peer;
}

TEST_F(LimitsTest, StrangersFromOneAddressAreBoundedButNotThoseLoggedIn) {
    for (int i = 0; i < 3; ++i) NewPlayer();
    std::deque<WirePlayer> strangers;
    // Each Sync makes sure that the server has let one in before the next connects. If the three
    // players counted as strangers, the last of these would find no place.
    for (int i = 0; i < kLimits.strangersPerAddress; ++i) strangers.emplace_back(server).Sync();

    WirePlayer refused(server);
    refused.AwaitClose();
    // Signing up turns a stranger into a player, which frees the place that the next one takes.
    strangers.front().SignUp("Ann");
    WirePlayer admitted(server);
    admitted.Sync();
    for (WirePlayer& player : players) player.Sync();
}

TEST(StrangerLimitTest, StrangersFromManyAddressesAreBoundedAllTogether) {
    server::Options options = LoopbackOptions();
    options.limits.strangers = 3;
    LocalServer server(options);
    WirePlayer player(server);
    player.SignUp("Ann");
    std::deque<RawPeer> strangers;
    const auto connect = [&](int address) -> RawPeer& {
        return Introduce(server, strangers, "127.0.0." + std::to_string(address));
    };
    // Addresses 2, 3 and 4 take one place each, so it is the total and not the bound on one
    // address that refuses the next.
    for (int address = 2; address < 2 + options.limits.strangers; ++address)
        EXPECT_THAT(connect(address).Received(), Not(IsEmpty()));

    // A closed link, not a connection that the kernel holds without an answer.
    EXPECT_THAT(connect(9).Received(), IsEmpty());
    player.Sync();
    strangers.pop_front();
    EXPECT_THAT(connect(9).Received(), Not(IsEmpty()));

    // A player who logs out is a stranger again.
    strangers.pop_front();
    // Strangers 4 and the second 9 still hold their links. Ann becomes the third with this login,
    // so 10 finds no place.
    player.LogIn("no such token");
    EXPECT_THAT(connect(10).Received(), IsEmpty());
}

TEST(StrangerLimitTest, SilentStrangersCountFromTheMomentTheyConnect) {
    server::Options options = LoopbackOptions();
    options.limits.strangersPerAddress = 3;
    LocalServer server(options);
    // Never a byte from these: the cheapest flood is sockets that only connect.
    std::deque<RawPeer> silent;
    for (int i = 0; i < options.limits.strangersPerAddress; ++i) silent.emplace_back(server.GamePort());
    std::deque<RawPeer> strangers;
    EXPECT_THAT(Introduce(server, strangers, "127.0.0.1").Received(), IsEmpty());
    // The newcomer is refused; those that were there first are not closed to make room.
    for (RawPeer& peer : silent) EXPECT_FALSE(peer.IsClosed());
    EXPECT_THAT(Introduce(server, strangers, "127.0.0.2").Received(), Not(IsEmpty()));
}

TEST(StrangerLimitTest, StrangersFromOneNetworkAreBoundedBeyondTheirHouseholds) {
    server::Options options = LoopbackOptions();
    options.limits.strangersPerAddress = 1;
    options.limits.householdsPerNetwork = 2;
    options.limits.countAs = AsIpv6Household;
    LocalServer server(options);
    std::deque<RawPeer> strangers;
    const auto answered = [&](const std::string& from) {
        return !Introduce(server, strangers, from).Received().empty();
    };
    EXPECT_TRUE(answered("127.0.0.1"));
    EXPECT_TRUE(answered("127.0.0.2"));
    EXPECT_FALSE(answered("127.0.0.3"));
    EXPECT_TRUE(answered("127.0.1.3"));
}

TEST_F(LimitsTest, AStrangerHasTenSecondsForTheVersionCheckAndThenMinutesToLogIn) {
    WirePlayer naming(server);
    CheckVersion(naming);
    WirePlayer mute(server);
    WirePlayer& player = NewPlayer();
    // The clock moves before the checks, so it reads waited + 1s in them. The last round therefore
    // finds the named stranger still served at exactly the login deadline, and the second after
    // the loop closes it.
    for (server::Time waited = 0s; waited < kLimits.loginDeadline; waited += 1s) {
        server.Advance(1s);
        naming.Sync();
        player.Sync();
        // Other frames neither stand in for the version check nor put its deadline off. The close
        // is awaited one second past that deadline.
        mute.Send({protoPB::Ping});
        if (waited == kLimits.handshakeDeadline) mute.AwaitClose();
    }
    server.Advance(1s);
    naming.AwaitClose();
    player.Sync();
}

TEST(PlayerLimitTest, PlayersAreBoundedByAddressAndInAll) {
    server::Options options = LoopbackOptions();
    options.limits.playersPerAddress = 2;
    options.limits.players = 3;
    LocalServer server(options);
    const auto poll = [&] { server.Poll(); };
    std::deque<WirePlayer> players;
    const auto logsIn = [&](std::uint32_t from) {
        WirePlayer& player = players.emplace_back(server.GamePort(), poll, WirePlayer::kLocalHost + from);
        // The number of players so far, refused ones included, keeps the names distinct.
        const std::string token = player.Register("P" + std::to_string(players.size())).cookie();
        player.Send(protoPB::ReqLogin, [&] {
            protoPB::RequestLogin login;
            login.set_cookie(token);
            return login;
        }());
        // A refusal may come as an answer with a false state or as a closed link, and both count
        // as not logged in.
        try {
            return player.Await<protoPB::LoginResponse>(protoPB::ReqLogin).state();
        } catch (const std::runtime_error&) {
            return false;  // The link closed.
        }
    };
    EXPECT_TRUE(logsIn(0));
    EXPECT_TRUE(logsIn(0));
    EXPECT_FALSE(logsIn(0));
    // This is the third player in all, so the next is refused although its address has none.
    EXPECT_TRUE(logsIn(1));
    EXPECT_FALSE(logsIn(2));
    // This leaves two players in all and one at the first address. The Sync of the other lets the
    // server notice the lost link before the next login.
    players[0].Disconnect();
    players[1].Sync();
    EXPECT_TRUE(logsIn(0));
}

TEST_F(LimitsTest, APeerThatSendsFramesThatDoNotDecodeIsClosedAfterAFew) {
    for (const bool loggedIn : {false, true}) {
        WirePlayer peer(server);
        if (loggedIn) peer.SignUp("Odd");
        // Sends one fewer than the limit, and the Sync shows that the link is still open. The last
        // bad frame has another command, so the count runs over the link and not by command.
        for (int i = 1; i < kLimits.undecodableFrames; ++i) peer.Send({protoPB::Ping, "\x08"});
        peer.Sync();
        peer.Send({protoPB::ReqLogin, "\x0A\x05"});
        peer.AwaitClose();
    }
}

TEST_F(LimitsTest, ARefusedMoveIsLoggedWithHowFarOffItWasWithinTheAddressLines) {
    StartAndLoad(protoPB::GTMelee, 2);
    WirePlayer& cheat = players.front();
    const server::Grid& grid = State().grid;
    server::Cell far = 0;
    // Looks for the first floor cell at least 5 from the player's home. The search has no end of
    // its own, so the map must have such a cell.
    while (grid.At(far) != server::Tile::Floor ||
           server::Distance(grid.Centre(far), grid.Centre(Role(cheat).home)) < 5)
        ++far;
    const LogCapture log;
    for (int report = 0; report < 50; ++report) cheat.Report(grid.Centre(far), server::Direction::Right);
    // Every refusal is counted even though only a few are logged.
    EXPECT_EQ(Role(cheat).refusedReports, 50);
    std::vector<std::string> refusals;
    for (const std::string& line : log.Lines()) {
        if (line.find("move refused") != std::string::npos) refusals.push_back(line);
    }
    EXPECT_THAT(refusals, Not(IsEmpty()));
    EXPECT_LE(refusals.size(), 10U);
    EXPECT_THAT(refusals, Contains(HasSubstr("room 1: player " + std::to_string(cheat.Number()) +
                                             " move refused, walked ")));
}

TEST_F(LimitsTest, PeersOfOneAddressWriteAFewLinesASecond) {
    const LogCapture log;
    WirePlayer& bystander = NewPlayer();
    for (int i = 0; i < 100; ++i) {
        WirePlayer hostile(server);
        // Ten frames must be no fewer than the limit on undecodable ones, or the wait for the
        // close would not end.
        for (int frame = 0; frame < 10; ++frame) hostile.Send({protoPB::Ping, "\x08"});
        hostile.AwaitClose();
    }
    // The clock has not moved during the burst, so these lines are all that one moment allowed to
    // a hundred links.
    const std::size_t atOnce = log.Lines().size();
    EXPECT_LE(atOnce, 10U);
    server.Advance(1s);
    bystander.Sync();
    // The next second may add its own few lines, among them the one that tells how many were left
    // out.
    EXPECT_LE(log.Lines().size(), atOnce + kLimits.logLinesPerSecond);
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("lines about peers from 127.0.0.1 left out")));
}

TEST_F(LimitsTest, APlayerInARoomWritesAFewLinesASecond) {
    WirePlayer& host = NewPlayer();
    host.Create(protoPB::GTMelee);
    WirePlayer& guest = NewPlayer();
    guest.Join(1);
    const LogCapture log;
    // Sends 200 frames while time moves by only two steps, at i = 39 and i = 79. Ready changes
    // each time, so no report repeats the state before it.
    for (int i = 0; i < 100; ++i) {
        // Now and then a step, since a session acts on so many frames in each.
        if (i % 40 == 39) server.Advance(server::kStep);
        guest.Send({protoPB::RoomRoles});
        guest.SetReady(i % 2 == 0);
    }
    guest.OpenWaitingRoom();
    host.Sync();
    EXPECT_LE(log.Lines().size(), 10U);
}

TEST_F(LimitsTest, PlayersWhoStartMatchAfterMatchWriteAFewLinesASecond) {
    constexpr int kRooms = 30;
    // Each host opens one room: a host opens only a few at once.
    for (int i = 0; i < kRooms; ++i) NewPlayer();
    WirePlayer& guest = NewPlayer();
    const LogCapture log;
    // Joining by this number needs the nth room created to be room n, even after the players have
    // left the earlier ones. The clock moves once, at room 20.
    for (int room = 1; room <= kRooms; ++room) {
        if (room % 20 == 0) server.Advance(server::kStep);
        WirePlayer& host = players[room - 1];
        host.Create(protoPB::GTMelee);
        guest.Join(room);
        guest.SetReady();
        host.SetReady();
        host.ExitRoom();
        guest.ExitRoom();
    }
    guest.Sync();
    EXPECT_LE(log.Lines().size(), 10U);
}

TEST(RegistrationLimitTest, AHandfulOfAccountsAMinuteFromOneAddress) {
    server::Options options = LoopbackOptions();
    // Puts the default limits in place of those from LoopbackOptions, since the test counts by
    // kLimits.
    options.limits = {};
    LocalServer server(options);
    WirePlayer player(server);
    const auto opens = [&](const std::string& name) {
        return player.Register(name).error() == protoPB::SE_NoneErr;
    };
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(opens("x"));  // Refused names cost nothing.
    for (int i = 0; i < kLimits.registrationsPerMinute; ++i) EXPECT_TRUE(opens("Fam" + std::to_string(i)));
    EXPECT_FALSE(opens("Late"));

    // The allowance comes back bit by bit and not all at once when a minute ends. Were it six a
    // minute, this would be 10s, enough for one more account but not for two.
    server.Advance(server::Time(1min) / kLimits.registrationsPerMinute);
    EXPECT_TRUE(opens("Later"));
    EXPECT_FALSE(opens("Latest"));
}

TEST(HouseholdTest, AnIpv6NetworkCountsAsOneAddressAndAMappedIpv4AsItself) {
    const auto household = [](const char* text) {
        // A mapped address parses as IPv6, so it takes the 16-byte way and still has to come out
        // as plain IPv4 text.
        const auto address = asio::ip::make_address(text);
        return address.is_v4() ? server::HouseholdOf(address.to_v4().to_bytes())
                               : server::HouseholdOf(address.to_v6().to_bytes());
    };
    EXPECT_EQ(household("192.168.1.20"), "192.168.1.20");
    EXPECT_EQ(household("::ffff:192.168.1.20"), "192.168.1.20");
    // These differ only in the last 64 bits and are one household; the next pair differs in the
    // fourth group, within the first 64, and is two.
    EXPECT_EQ(household("fd77::1"), household("fd77::ffff:2"));
    EXPECT_NE(household("fd77::1"), household("fd77:0:0:1::1"));
    EXPECT_NE(household("192.168.1.20"), household("192.168.1.21"));
}

TEST(HouseholdTest, AnIpv6NetworkIsA56AndAnIpv4OneTheAddress) {
    const auto network = [](const char* text) {
        const auto address = asio::ip::make_address(text);
        return address.is_v4() ? server::NetworkOf(address.to_v4().to_bytes())
                               : server::NetworkOf(address.to_v6().to_bytes());
    };
    // 1 and ff differ only in the low 8 bits of the fourth group, past the first 56 bits of the
    // address. 100 sets the 56th bit, so it is another network.
    EXPECT_EQ(network("fd77:0:0:1::1"), network("fd77:0:0:ff::2"));
    EXPECT_NE(network("fd77:0:0:100::1"), network("fd77::1"));
    EXPECT_EQ(network("::ffff:192.168.1.20"), "192.168.1.20");
    EXPECT_NE(network("192.168.1.20"), network("192.168.1.21"));
}

TEST(PeerLogTest, NamesIpv6PeersInBrackets) {
    const LogCapture log;
    server::Options options = LoopbackOptions();
    options.bind = "::1";
    LocalServer server(options);
    RawPeer peer(server.GamePort(), "::1", "::1");
    // The sv literal keeps the zero bytes; as a plain C string the text would end before the first
    // of them.
    peer.Send("\0\0\0\0"sv);
    while (!peer.IsClosed()) server.Poll();
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("[::1]:")));
}

}  // namespace
