/*
 * Drives TcpSocket and UdpSocket against plain blocking asio peers on the loopback interface. The
 * TCP sockets report through completions, which Outcome turns into a value that the test thread
 * can wait for. The fixture's Accept connects a client to its listener and returns the peer's end,
 * and the tests then read, write and close from either side. StalledLookup makes one host name
 * hang, to test closing in the middle of a lookup.
 */
#include <array>
#include <future>
#include <stdexcept>
#include <system_error>

#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <gmock/gmock.h>

#include "engine/net/stalled_lookup.h"
#include "engine/net/tcp_socket.h"
#include "engine/net/udp_socket.h"

namespace engine {
namespace {

using asio::ip::tcp;
using asio::ip::udp;

/// A completion that the test can wait for.
class Outcome {
public:
    operator TcpSocket::Completion() const {
        return [promise = promise](std::error_code error) { promise->set_value(error); };
    }
    std::error_code Wait() const { return promise->get_future().get(); }

private:
    // A promise cannot be copied, so the callback shares it through a pointer, which also keeps it
    // alive if the Outcome goes first. It can be set once and its future taken once, so an Outcome
    // serves one operation and one Wait.
    std::shared_ptr<std::promise<std::error_code>> promise =
        std::make_shared<std::promise<std::error_code>>();
};

std::error_code Connect(TcpSocket& socket, const char* host, std::uint16_t port,
                        IpVersion version = IpVersion::V4) {
    const Outcome outcome;
    socket.Connect(host, port, version, outcome);
    return outcome.Wait();
}

/// Players name this machine so, and a machine where the name is unknown would have nothing to accept.
testing::AssertionResult LocalhostIsKnown() {
    asio::io_context context;
    // Passing the error keeps resolve from throwing. A failed lookup gives an empty range, so the
    // loop is skipped and the message below tells that failure from a name with only other kinds
    // of address.
    std::error_code error;
    for (const auto& entry :
         tcp::resolver(context).resolve("localhost", "0", tcp::resolver::numeric_service, error))
        if (entry.endpoint().address().is_v4()) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "\"localhost\" has no IPv4 address here (" << (error ? error.message() : "only others")
           << "): does /etc/hosts name it?";
}

class TcpSocketTest : public testing::Test {
protected:
    /// Throws, rather than wait for a peer that never comes, if the client cannot connect.
    tcp::socket Accept(TcpSocket& client) {
        if (const auto known = LocalhostIsKnown(); !known) throw std::runtime_error(known.message());
        // The system completes the connection in the listener's backlog, so waiting for it before
        // accept() is no deadlock.
        if (const auto error = Connect(client, "localhost", listener.local_endpoint().port()))
            throw std::system_error(error, "connecting to localhost");
        return listener.accept();
    }

    // Never run: the listener and the peers use only blocking calls.
    asio::io_context context;
    tcp::acceptor listener{context, {asio::ip::address_v4::loopback(), 0}};
    // Declared before socket and so destroyed after it: a read still pending when a test ends does
    // not lose its buffer first.
    std::array<std::byte, 4> buffer{};
    TcpSocket socket;
};

TEST_F(TcpSocketTest, SendsLeaveWholeAndInOrderThroughAFullPipe) {
    tcp::socket peer = Accept(socket);
    std::string sent;
    for (char letter = 'a'; letter <= 'h'; ++letter) {
        // 'a' is 97, so a, c, e and g are 3,000,000 bytes long and the letters between them 3. All
        // eight sends are queued before the peer reads, so the short ones must wait behind long
        // ones that the pipe cannot hold.
        const std::string bytes(letter % 2 ? 3'000'000 : 3, letter);
        socket.Send(bytes, [](std::error_code error) { EXPECT_FALSE(error); });
        sent += bytes;
    }
    std::string received(sent.size(), '\0');
    asio::read(peer, asio::buffer(received));
    // Not EXPECT_EQ, which would print both strings of 12,000,012 bytes on a mismatch.
    EXPECT_TRUE(received == sent);
}

TEST_F(TcpSocketTest, AReadTakesExactlyItsBufferAndTellsOfTheEnd) {
    tcp::socket peer = Accept(socket);
    const Outcome whole;
    socket.Read(buffer, whole);
    // Six single-byte writes against a buffer of four: the first read must join a to d and leave e
    // and f. The second read then finds two bytes and the end, which counts as the end of the
    // stream rather than as a short success.
    for (const char letter : std::string("abcdef")) asio::write(peer, asio::buffer(&letter, 1));
    EXPECT_FALSE(whole.Wait());
    EXPECT_EQ(buffer[3], std::byte{'d'});
    EXPECT_TRUE(socket.Connected());

    peer.close();
    const Outcome cutShort;
    socket.Read(buffer, cutShort);
    EXPECT_TRUE(IsEndOfStream(cutShort.Wait()));
    EXPECT_FALSE(socket.Connected());
}

TEST_F(TcpSocketTest, FailuresReachTheirCompletions) {
    // Bound but not listening, so that it refuses and no other test can take the port.
    const tcp::socket deaf(context, {asio::ip::address_v4::loopback(), 0});
    EXPECT_EQ(Connect(socket, "127.0.0.1", deaf.local_endpoint().port()), asio::error::connection_refused);
    EXPECT_FALSE(socket.Connected());

    // A socket that failed to connect still completes its sends, with an error. After Close, by
    // contrast, completions stay silent.
    const Outcome send;
    socket.Send("x", send);
    EXPECT_TRUE(send.Wait());

    // "::1" is refused because Connect asks for IPv4 here. No StalledLookup exists in this test,
    // so its name fails at once instead of hanging.
    for (const char* host : {"", "::1", StalledLookup::kHost}) {
        TcpSocket other;
        EXPECT_TRUE(Connect(other, host, listener.local_endpoint().port())) << host;
    }
}

TEST_F(TcpSocketTest, ConnectsOverIpv6) {
    std::error_code error;
    tcp::acceptor listener6(context);
    listener6.open(tcp::v6(), error);
    if (!error) listener6.bind({asio::ip::address_v6::loopback(), 0}, error);
    if (error) GTEST_SKIP() << "this machine has no IPv6 loopback";
    listener6.listen();

    EXPECT_FALSE(Connect(socket, "::1", listener6.local_endpoint().port(), IpVersion::V6));
    EXPECT_THAT(socket.RemoteEndPoint(), testing::StartsWith("[::1]:"));
}

TEST_F(TcpSocketTest, NothingIsTouchedAfterCloseWhateverWasInFlight) {
    for (int round = 0; round < 50; ++round) {
        TcpSocket client;
        tcp::socket peer = Accept(client);
        // Freed right after the close, so that the sanitizers see any later use.
        auto target = std::make_unique<std::array<std::byte, 1>>();
        auto readOn = std::make_unique<TcpSocket::Completion>();
        *readOn = [&](std::error_code error) {
            EXPECT_FALSE(error);
            // Each completion starts the next one-byte read, so the 1000 bytes keep a chain of
            // reads going and Close can land at any point of it, over 50 rounds.
            client.Read(*target, *readOn);
        };
        client.Read(*target, *readOn);
        asio::write(peer, asio::buffer(std::string(1000, 'x')));

        // Once this returns, no completion may run or write to target, since both are freed on the
        // next lines.
        client.Close();
        target.reset();
        readOn.reset();
        EXPECT_FALSE(client.Connected());
        client.Send("late", [](std::error_code) { ADD_FAILURE(); });
    }
}

TEST_F(TcpSocketTest, ACompletionMayClose) {
    tcp::socket peer = Accept(socket);
    // Close is called from inside the socket's own completion, so it must not wait for that
    // completion to finish. The bytes already sent must still arrive ahead of the end.
    socket.Send("bye", [&](std::error_code) { socket.Close(); });

    std::string received;
    std::error_code error;
    // Reads until an error, so it returns only once the other side has closed.
    asio::read(peer, asio::dynamic_buffer(received), error);
    EXPECT_EQ(received, "bye");
    EXPECT_TRUE(IsEndOfStream(error));
}

TEST_F(TcpSocketTest, ClosingDoesNotWaitForANameLookup) {
    const StalledLookup lookup;
    // The loop below waits until the lookup is really under way. Without it Close could come first
    // and the test would prove nothing.
    socket.Connect(StalledLookup::kHost, 1, IpVersion::V4, [](std::error_code) { ADD_FAILURE(); });
    while (!lookup.Pending()) std::this_thread::yield();
    socket.Close();
    // Still hanging, so Close returned without it. The lookup is released when this object goes at
    // the end of the test, before the fixture's socket is destroyed.
    EXPECT_TRUE(lookup.Pending());
}

TEST(UdpSocket, ExchangesDatagramsWithItsPeer) {
    ASSERT_TRUE(LocalhostIsKnown());
    asio::io_context context;
    udp::socket peer(context, {asio::ip::address_v4::loopback(), 0});
    // Declared before the socket, whose callback sets it, so it outlives the socket. It can be set
    // only once, which suits the single answer sent here.
    std::promise<std::string> answer;
    UdpSocket socket("localhost", peer.local_endpoint().port(),
                     [&](std::string_view datagram) { answer.set_value(std::string(datagram)); });
    socket.Send("ping");

    std::string received(16, '\0');
    udp::endpoint sender;
    // The sender filled in here is the only way to learn the socket's own port, and the pong goes
    // back to it.
    received.resize(peer.receive_from(asio::buffer(received), sender));
    EXPECT_EQ(received, "ping");
    peer.send_to(asio::buffer(std::string("pong")), sender);
    EXPECT_EQ(answer.get_future().get(), "pong");
}

}  // namespace
}  // namespace engine
