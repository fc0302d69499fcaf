/*
 * Sends raw HTTP requests to the gate and checks when it answers, refuses or closes them.
 * Unfinished requests hold places under the limits, and a whole request sent after them shows
 * whether there is still room. Its answer also proves that the gate has caught up with the links
 * opened before it. In the deadline tests time moves by hand, through the server or the gate
 * itself, so a deadline can be met to the millisecond without waiting for it.
 */
#include "server/net/gate.h"

#include <atomic>
#include <deque>
#include <thread>

#include <gmock/gmock.h>

#include "server/raw_peer.h"
#include "server/server_process.h"
#include "support/wire/local_server.h"

namespace {

using namespace std::literals;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

const std::string kRequest = "GET /gate?game=tilebang HTTP/1.1\r\nHost: tilebang\r\n\r\n";
/// A request that has not ended yet.
const std::string kStart = "GET /gate HTTP/1.1\r\nHost: tilebang\r\n";

// Sends one whole request and reads until the link ends. The result is empty if the gate closes
// the link unanswered, which is how the limit tests tell a refusal.
std::string Get(const LocalServer& server, const std::string& from = "127.0.0.1") {
    RawPeer peer(server.HttpPort(), from);
    peer.Send(kRequest);
    return peer.ReadToEnd();
}

// A long deadline keeps unfinished requests in their places, so that a place comes free only when
// a test finishes a request.
server::Options WithDeadline(server::Time deadline) {
    server::Options options = LoopbackOptions();
    options.limits.requestDeadline = deadline;
    return options;
}

TEST(GateTest, EndlessHeaderLinesCloseTheLinkEarly) {
    const LocalServer server;
    RawPeer peer(server.HttpPort());
    peer.Send(kStart);
    const std::string lines = [] {
        std::string lines;
        // Each line is 10 + 88 + 2 = 100 bytes, so a block is 10,000 bytes and the loop below
        // would need 6,711 of them to reach 64 MiB. The check after it passes only if Send fails
        // before that.
        for (int i = 0; i < 100; ++i) lines += "X-Filler: " + std::string(88, 'a') + "\r\n";
        return lines;
    }();
    std::size_t sent = 0;
    while (sent < 64 << 20 && peer.Send(lines)) sent += lines.size();
    EXPECT_LT(sent, 64 << 20);
    EXPECT_THAT(Get(server), StartsWith("HTTP/1.1 200 OK"));
}

TEST(GateTest, ARequestIsAnsweredUpToItsDeadlineAndClosedAtItHoweverItsBytesTrickle) {
    server::Limits set;
    set.requestDeadline = 7s;
    for (const auto& [limits, deadline] : {std::pair{server::Limits{}, 2s}, std::pair{set, 7s}}) {
        server::Options options = LoopbackOptions();
        options.limits = limits;
        LocalServer server(options);
        RawPeer late(server.HttpPort());
        RawPeer inTime(server.HttpPort());
        late.Send(kStart);
        inTime.Send(kStart);
        // The gate takes peers in turn, so by this answer it has begun both at the start.
        ASSERT_THAT(Get(server), StartsWith("HTTP/1.1 200 OK"));

        // With a deadline of 2s this runs once, and the clock then goes 1s, 1.999s, 2s; with 7s it
        // runs six times. The late peer's bytes only lengthen an unfinished line, which must not
        // put its deadline off.
        for (server::Time at = 1s; at < deadline; at += 1s) {
            server.Advance(1s);
            late.Send("X");
        }
        server.Advance(1s - 1ms);
        inTime.Send("\r\n");
        // The gate was told the time before these bytes came, so it had not closed the late one either.
        EXPECT_THAT(inTime.ReadToEnd(), StartsWith("HTTP/1.1 200 OK")) << deadline;
        EXPECT_FALSE(late.IsClosed()) << deadline;

        server.Advance(1ms);
        EXPECT_TRUE(late.IsClosed(10s)) << deadline;
        EXPECT_THAT(late.Received(), IsEmpty()) << deadline;
    }
}

// Each step of an idle server would wake the gate's thread too, twice the wake-ups of the steps alone.
TEST(GateTest, ItsThreadIsWokenForTheTimeOnlyWhileAPeerIsThere) {
    const server::Limits limits;
    const server::Time step = 20ms;
    server::Gate gate("127.0.0.1", 0, 1, {}, limits);
    server::Time now{};
    const auto advance = [&](server::Time by) {
        // Time goes in whole steps, so 2s make 100 calls, and the shared now carries on from one
        // call to the next.
        for (const server::Time until = now + by; now < until;) gate.AdvanceTo(now += step);
    };
    advance(2s);
    ASSERT_EQ(gate.Wakes(), 0u);

    // It begins when the gate was last told, though its thread was not woken for that.
    const server::Time began = now;
    RawPeer unfinished(gate.Port());
    unfinished.Send(kStart);
    const auto answered = [&] {
        RawPeer peer(gate.Port());
        peer.Send(kRequest);
        return peer.ReadToEnd();
    };
    ASSERT_THAT(answered(), StartsWith("HTTP/1.1 200 OK"));
    advance(limits.requestDeadline - step);
    // One wake for each step told while the peer is there: with a deadline of 2s, 1980ms / 20ms =
    // 99. The links and requests themselves must not add to the count.
    EXPECT_EQ(gate.Wakes(), static_cast<std::uint64_t>((limits.requestDeadline - step) / step));
    // By this answer the gate has seen the time told before it.
    ASSERT_THAT(answered(), StartsWith("HTTP/1.1 200 OK"));
    EXPECT_FALSE(unfinished.IsClosed());
    // Exactly one step is left, since now stands at began plus the deadline less 20ms.
    advance(began + limits.requestDeadline - now);
    ASSERT_TRUE(unfinished.IsClosed(10s));

    // Its thread lets go of the peer soon after closing it, and is left alone from then on. One that still
    // wakes after a few seconds always will.
    AwaitTruth(
        "the gate to let go of the closed peer",
        [&] {
            const auto before = gate.Wakes();
            advance(step);
            return gate.Wakes() == before;
        },
        5s);
    const auto idle = gate.Wakes();
    advance(2s);
    EXPECT_EQ(gate.Wakes(), idle);
}

TEST(GateTest, PeersFromOneAddressAreBoundedAndTheOthersStillServed) {
    const server::Limits limits;
    const LocalServer server(WithDeadline(10min));
    std::deque<RawPeer> slow;
    for (int i = 0; i < limits.httpPeersPerAddress; ++i) slow.emplace_back(server.HttpPort()).Send(kStart);

    EXPECT_THAT(Get(server), IsEmpty());
    EXPECT_THAT(Get(server, "127.0.0.2"), StartsWith("HTTP/1.1 200 OK"));
    // The slow ones are still served, and then make room.
    slow.front().Send("\r\n");
    EXPECT_THAT(slow.front().ReadToEnd(), HasSubstr("200 OK"));
    slow.pop_front();
    EXPECT_THAT(Get(server), StartsWith("HTTP/1.1 200 OK"));
}

TEST(GateTest, PeersFromOneNetworkAreBoundedBeyondTheirHouseholds) {
    server::Options options = WithDeadline(10min);
    options.limits.httpPeersPerAddress = 2;
    // Two peers for each of two households make four places for the network. When one of the four
    // is answered below, both addresses still have a peer there, yet a third address gets in:
    // peers are counted, not addresses.
    options.limits.householdsPerNetwork = 2;
    options.limits.countAs = AsIpv6Household;
    const LocalServer server(options);
    std::deque<RawPeer> slow;
    for (const char* from : {"127.0.0.1", "127.0.0.1", "127.0.0.2", "127.0.0.2"})
        slow.emplace_back(server.HttpPort(), from).Send(kStart);

    EXPECT_THAT(Get(server, "127.0.0.3"), IsEmpty());
    EXPECT_THAT(Get(server, "127.0.1.3"), StartsWith("HTTP/1.1 200 OK"));
    slow.front().Send("\r\n");
    EXPECT_THAT(slow.front().ReadToEnd(), HasSubstr("200 OK"));
    EXPECT_THAT(Get(server, "127.0.0.3"), StartsWith("HTTP/1.1 200 OK"));
}

TEST(GateTest, StopsWithoutWaitingForPeersThatKeepSending) {
    auto server = std::make_unique<LocalServer>(WithDeadline(10min));
    std::deque<RawPeer> slow;
    // More than a pool of threads would have.
    for (int i = 0; i < 16; ++i) slow.emplace_back(server->HttpPort()).Send(kStart);

    std::atomic<bool> stopped = false;
    std::atomic<bool> gaveUp = false;
    std::thread trickling([&] {
        // With 1ms for each of 16 open peers, the rounds last some 48s. The bound lets the thread
        // end, with gaveUp set, should stopping wait for the peers.
        for (int round = 0; round < 3000 && !stopped; ++round) {
            for (RawPeer& peer : slow) peer.IsClosed(1ms) || peer.Send("X");
        }
        gaveUp = !stopped;
    });
    server.reset();
    stopped = true;
    // The checks below use the same peers as the thread, so it has to end first.
    trickling.join();
    EXPECT_FALSE(gaveUp);
    for (RawPeer& peer : slow) EXPECT_TRUE(peer.IsClosed(60s));
}

TEST(GateProcessTest, ManyUnfinishedRequestsLeaveRoomForHonestOnes) {
    constexpr int kAddresses = 64;
    const server::Limits limits;
    const AllDescriptors descriptors;
    if (descriptors.Most() < 4096) GTEST_SKIP() << "the hard limit is too low to show it";
    const TemporaryFolder folder;
    const ServerProcess process(folder.Path());
    std::deque<RawPeer> unfinished;
    for (int i = 0; i < kAddresses * limits.httpPeersPerAddress; ++i) {
        const std::string from = "127.0.6." + std::to_string(1 + i / limits.httpPeersPerAddress);
        unfinished.emplace_back(process.httpPort, from).Send(kStart);
    }
    for (int i = 0; i < 20; ++i) {
        RawPeer honest(process.httpPort, "127.0.7." + std::to_string(1 + i));
        honest.Send(kRequest);
        EXPECT_THAT(honest.ReadToEnd(), StartsWith("HTTP/1.1 200 OK")) << i;
    }
}

TEST(GateTest, AnswersOnlyItsTwoPaths) {
    const LocalServer server;
    // The second request has the right path but another method, and gets the same 404.
    for (const std::string request :
         {"GET /other HTTP/1.1\r\n\r\n", "POST /gate HTTP/1.1\r\nContent-Length: 0\r\n\r\n"}) {
        RawPeer peer(server.HttpPort());
        peer.Send(request);
        EXPECT_THAT(peer.ReadToEnd(), StartsWith("HTTP/1.1 404")) << request;
    }
}

}  // namespace
