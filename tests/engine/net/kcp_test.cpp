/*
 * Joins two protocol ends in memory, with no sockets and with a clock that the test sets. A Peer
 * gathers what its Kcp emits, Update hands those datagrams over, and the test decides which of
 * them reach the other end's Input. Acknowledgements travel back the same way, so loss, reordering
 * and resending can be played out step by step.
 */
#include "engine/net/kcp.h"

#include <algorithm>
#include <random>

#include <gmock/gmock.h>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Datagrams = std::vector<std::string>;

constexpr KcpOptions kFast{
    .noDelay = true, .interval = 10ms, .fastResend = 2, .congestionControl = false, .sendWindow = 8};

struct Peer {
    explicit Peer(KcpOptions options, std::uint32_t conversation = 7)
        : kcp(conversation, options, [this](std::string_view datagram) { sent.emplace_back(datagram); }) {}

    Datagrams Update(std::chrono::milliseconds now) {
        kcp.Update(now);
        return std::exchange(sent, {});
    }

    // Declared before kcp, whose callback appends here, so it is built first and destroyed last.
    // The callback holds this Peer's address, so a Peer must stay where it was made.
    Datagrams sent;
    Kcp kcp;
};

TEST(Kcp, MessagesArriveOnceAndInOrderOverABadNetwork) {
    for (const KcpOptions& options : {kFast, KcpOptions{.receiveWindow = 2}}) {
        std::mt19937 random(1);
        const auto carry = [&](Datagrams datagrams, Peer& to) {
            std::shuffle(datagrams.begin(), datagrams.end(), random);
            for (const std::string& datagram : datagrams) {
                // Zero, one or two copies: the datagram is lost, arrives, or arrives twice.
                for (auto copies = random() % 3; copies > 0; --copies) to.kcp.Input(datagram);
            }
        };
        Peer ann(options);
        Peer bo(options);
        std::vector<std::string> messages;
        for (int i = 0; i < 100; ++i) ann.kcp.Send(messages.emplace_back(std::to_string(i)));

        std::vector<std::string> received;
        for (auto now = 0ms; now < 600s; now += 50ms) {
            carry(ann.Update(now), bo);
            carry(bo.Update(now), ann);
            while (const auto message = bo.kcp.Receive()) received.push_back(*message);
        }
        EXPECT_EQ(received, messages);
        EXPECT_THAT(ann.Update(1h), testing::IsEmpty()) << "nothing is left to resend";
    }
}

TEST(Kcp, KeepsToItsWindowAndResendsASkippedMessageAtOnce) {
    Peer ann(kFast);
    Peer bo(kFast);
    for (int i = 0; i < 20; ++i) ann.kcp.Send("m");
    const Datagrams first = ann.Update(0ms);
    ASSERT_EQ(first.size(), kFast.sendWindow);

    bo.kcp.Input(first[1]);
    bo.kcp.Input(first[2]);
    for (const std::string& acknowledgement : bo.Update(0ms)) ann.kcp.Input(acknowledgement);
    // The acknowledgements of messages 1 and 2 pass over message 0 twice, which meets fastResend =
    // 2. Message 0 also holds the window of 8 in place, so none of the 12 waiting messages goes
    // out with it.
    EXPECT_THAT(ann.Update(10ms), testing::ElementsAre(first[0]));
}

TEST(Kcp, IgnoresStrangersAndScraps) {
    Peer ann(kFast);
    Peer stranger(kFast, 8);
    ann.kcp.Send("m");
    const std::string datagram = ann.Update(0ms).at(0);

    stranger.kcp.Input(datagram);
    // The conversation number is ann's own here, so only the cut to 11 bytes can get it refused.
    ann.kcp.Input(datagram.substr(0, 11));
    EXPECT_EQ(stranger.kcp.Receive(), std::nullopt);
    EXPECT_EQ(ann.kcp.Receive(), std::nullopt);
}

}  // namespace
}  // namespace engine
