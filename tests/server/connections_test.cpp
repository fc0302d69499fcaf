/*
 * Runs a server inside the test process and checks what its HTTP and game ports answer and when it
 * closes a link. Tests on the fixture use the fixture's server, while those that need other
 * options start a LocalServer of their own. HTTP answers go through Get, which undoes their Base64
 * and parses the JSON; the game port is reached through WirePlayer.
 */
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include "server/net/session.h"
#include "server/wire_test.h"

namespace {

using namespace std::literals;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;
using ConnectionsTest = WireTest;

nlohmann::json Get(const LocalServer& server, const std::string& path) {
    const std::string body = httplib::Client("127.0.0.1", server.HttpPort()).Get(path)->body;
    // Base64 yields at most three bytes for four characters, so a buffer as long as the text has
    // room.
    std::vector<unsigned char> json(body.size());
    std::size_t size = 0;
    // With no characters to ignore and no end pointer, a line break or trailing text in the body
    // fails the decoding.
    EXPECT_EQ(sodium_base642bin(json.data(), json.size(), body.data(), body.size(), nullptr, &size, nullptr,
                                sodium_base64_VARIANT_ORIGINAL),
              0);
    // Uncut, the zero bytes left at the end would reach the parser, which takes the whole vector
    // as one document.
    json.resize(size);
    return nlohmann::json::parse(json);
}

TEST_F(ConnectionsTest, AddressServiceAndGateNameTheRealPorts) {
    EXPECT_EQ(Get(server, "/api/ServerAddress.php?game=tilebang")["server"], server.AddressService());
    // Compared whole, so a missing or extra key fails too, as does a port sent as a number.
    const nlohmann::json expected{{"server", "127.0.0.1"},
                                  {"port", std::to_string(server.GamePort())},
                                  {"maintain", ""},
                                  {"newver", ""}};
    EXPECT_EQ(Get(server, "/gate?game=tilebang&ver=1.2"), expected);
}

TEST(GateTest, PassesOnTheAdvertisedHostAndTheNotices) {
    server::Options options = LoopbackOptions();
    options.notices = {.advertise = "fd00::1", .maintain = "维护中 \"soon\"", .newVersionUrl = "http://a/b"};
    const LocalServer server(options);
    EXPECT_EQ(Get(server, "/api/ServerAddress.php")["server"],
              "[fd00::1]:" + std::to_string(server.HttpPort()));
    const auto gate = Get(server, "/gate");
    // The address service puts an IPv6 host in brackets, since a port follows it; the gate gives
    // it bare, with a suffix.
    EXPECT_EQ(gate["server"], "fd00::1&ipv6");
    EXPECT_EQ(gate["maintain"], options.notices.maintain);
    EXPECT_EQ(gate["newver"], "http://a/b");
}

// Bound to both families, the server sees an IPv4 player at a mapped IPv6 address, which a player whose
// system has no IPv6 could not reach.
TEST(GateTest, AnIpv4PlayerOfAServerOnBothFamiliesIsToldAnIpv4Host) {
    server::Options options = LoopbackOptions();
    options.bind = "::";
    const LocalServer server(options);
    EXPECT_EQ(Get(server, "/api/ServerAddress.php")["server"],
              "127.0.0.1:" + std::to_string(server.HttpPort()));
    EXPECT_EQ(Get(server, "/gate")["server"], "127.0.0.1");
}

TEST_F(ConnectionsTest, PortInUseIsAClearError) {
    // Each round takes one port only, so the message must name the right one.
    for (const bool http : {true, false}) {
        server::Options options = LoopbackOptions();
        const int taken = http ? server.HttpPort() : server.GamePort();
        (http ? options.httpPort : options.gamePort) = taken;
        EXPECT_THAT([&] { LocalServer second(options); },
                    ThrowsMessage<std::runtime_error>(
                        testing::AllOf(HasSubstr("port " + std::to_string(taken)), HasSubstr("in use"))));
    }
}

TEST_F(ConnectionsTest, NothingButTheHandshakeIsAnsweredBeforeALogin) {
    WirePlayer stranger(server);
    stranger.LogIn("no such token");
    for (int command = 4; command <= 30; ++command) {
        stranger.Send({static_cast<protoPB::EClientMsg>(command), "\x08\x01\x10\x01"});
    }
    EXPECT_THAT(stranger.TakeAll(), IsEmpty());
    // A room made by one of the commands above would show in this list.
    EXPECT_EQ(NewPlayer().EnterLobby().roomlist_size(), 0);
}

TEST_F(ConnectionsTest, BadFrameLengthClosesThatConnectionAlone) {
    WirePlayer& bystander = NewPlayer();
    // The sv suffix keeps the zero bytes, at which a plain C string would end.
    for (const auto length : {"\0\0\0\0"sv, "\x05\0\0\0"sv, "\0\0\x01\0"sv, "\xFF\xFF\xFF\xFF"sv}) {
        WirePlayer hostile(server);
        hostile.SendBytes(length);
        hostile.AwaitClose();
    }
    // Linked before the first bad length, it has outlasted all four closings.
    bystander.Sync();
}

TEST_F(ConnectionsTest, FifteenSecondsOfSilenceCloseThatConnectionAlone) {
    NewPlayer();
    WirePlayer silent(server);
    silent.SignUp("Quiet");
    Wait(16s);
    silent.AwaitClose();
}

// Its own answers pile up, since the others' moves come one a step.
TEST_F(ConnectionsTest, ClientThatStopsReadingIsDroppedFromItsMatch) {
    StartAndLoad(protoPB::GTMelee, 3);
    protoPB::PingPong ping;
    ping.set_time(1);
    const std::string pings =
        server::EncodeFrame(server::MessageFrame(protoPB::Ping, ping), server::Sender::Client);
    // The bound makes a server that never drops the client fail the check below instead of looping
    // forever.
    for (int step = 0; step < 5000 && State().characters.size() == 3; ++step) {
        for (int i = 0; i < server::kFramesPerStep; ++i) players[2].SendBytes(pings);
        server.Advance(server::kStep);
        // The other two must read now and then, or their own unread messages would pile up as
        // well.
        if (step % 100 == 0) {
            players[0].TakeAll();
            players[1].TakeAll();
        }
    }
    EXPECT_THAT(State().characters, testing::ElementsAre(testing::Key(1), testing::Key(2)));
}

}  // namespace
