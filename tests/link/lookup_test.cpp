/*
 * Drives the start-up from its first web request to the socket's connect, with scripted replies at
 * each stage. The client asks the address service for the gate, then the gate for the game server,
 * and connects to that. Tests queue failures in addressReplies or gateReplies; each request uses
 * up one, and once a queue is empty the server answers usefully again. The gate's address is also
 * stored locally, as a fallback for when the address service fails. Replies and settings therefore
 * have to be in place before Launch() or a restart, and results are read from the box, the request
 * list and the log.
 */
#include <fmt/core.h>

#include "data/local_storage.h"
#include "link/link_test.h"
#include "link/restart.h"
#include "link/server_address.h"
#include "support/refusing_port.h"

namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

constexpr const char* kAddressRequest = "/api/ServerAddress.php?game=tilebang";
constexpr const char* kGateRequest = "/gate?game=tilebang&ver=1.2";

class LookupTest : public LinkTest {
protected:
    // Closes the connection without an answer, which the client notices at once. Silence keeps it
    // open, so that only a time-out or an interruption ends the request.
    const WebReply kHangUp{.kind = WebReply::Kind::HangUp};
    const WebReply kSilence{.kind = WebReply::Kind::Silence};

    Box BoxAfterGateSays(const WebReply& reply) {
        // Starts from a fresh client each time, so one test can try many replies. Only the gate is
        // scripted; the address service answers as usual.
        RelaunchGame();
        server.gateReplies = {reply};
        Launch();
        return AwaitBox();
    }

    /// The error line of each failed attempt at the address service.
    static std::vector<std::string> Attempts(int count, const std::string& address,
                                             const std::string& reason) {
        std::vector<std::string> lines;
        // Attempts count from 1, as in the log: two attempts at "h:1" for the reason "r" give
        // "errTryTimes:1 the address service at h:1: r" and the same with 2.
        for (int attempt = 1; attempt <= count; ++attempt) {
            lines.push_back(
                fmt::format("errTryTimes:{} the address service at {}: {}", attempt, address, reason));
        }
        return lines;
    }

    /// Runs no frame once the connect has begun, so no game time counts toward its time-out.
    void AwaitConnectAttempt() {
        ServeUntil([this] { return testing::Value(LogLines(), Contains(StartsWith("ip address=====:"))); });
    }
};

TEST_F(LookupTest, ThirdAttemptAtTheAddressServiceStillCounts) {
    // Two failures are queued, so the third request gets a real answer and a single gate request
    // follows.
    server.addressReplies = {kHangUp, kHangUp};
    Connect();
    EXPECT_THAT(server.webRequests,
                ElementsAre(kAddressRequest, kAddressRequest, kAddressRequest, kGateRequest));
    EXPECT_EQ(Errors(), Attempts(2, server.WebAddress(), "it hung up without an answer"));
    EXPECT_THAT(LogLines(),
                Contains(fmt::format("api address:{} (named by the address service)", server.WebAddress())));
    EXPECT_EQ(LocalStorage::GetDefalutServerAddress(), server.WebAddress());

    // The log is cleared so that only the second start-up counts. It learns the address that is
    // already stored, and must not store it again.
    ClearLog();
    Restart::ReLoadInitScene();
    AwaitLink();
    EXPECT_THAT(LogLines(), Not(Contains(StartsWith("SetServerAddress:"))));
}

TEST_F(LookupTest, RegistrationLeavesTheAddressServiceToFallBackOn) {
    Launch();
    PassVersionCheck();
    Type("Ann");
    Press("RegisterButton");
    server.Send(protoPB::ReqRegister, Proto<protoPB::ResponseRegister>(R"(Error: SE_NoneErr Cookie: "t")"));
    AwaitScene("Login");
    EXPECT_EQ(LocalStorage::GetDefalutServerAddress(), server.WebAddress());

    // Uses up all three attempts, so passing the version check depends on the stored address
    // having survived the registration. The empty queue shows that the failures really happened.
    server.addressReplies.assign(3, kHangUp);
    Restart::ReLoadInitScene();
    PassVersionCheck();
    EXPECT_THAT(server.addressReplies, IsEmpty());
}

TEST_F(LookupTest, WithoutTheAddressServiceOnlyAStoredAddressHelps) {
    // Six are two start-ups of three attempts each: the first finds nothing stored and gives up,
    // the second falls back on the address stored in between.
    server.addressReplies.assign(6, kHangUp);
    Launch();
    EXPECT_EQ(AwaitBox(), kLookupFailed);
    EXPECT_EQ(Errors(), Attempts(3, server.WebAddress(), "it hung up without an answer"));
    EXPECT_THAT(LogLines(), Contains("api address: (none is known for this server)"));

    LocalStorage::SetDefaultServerAddress(server.WebAddress());
    ClearLog();
    ExpectOkToRestart();
    EXPECT_THAT(server.addressReplies, IsEmpty());
    EXPECT_THAT(LogLines(), Contains(fmt::format("api address:{} (the last one known for this server, as its "
                                                 "address service did not answer)",
                                                 server.WebAddress())));
}

TEST_F(LookupTest, LogNamesTheAddressReallyTriedAndWhyItFailed) {
    // The gate known for the server that the player usually plays on, which is not the one asked now.
    LocalStorage::SetDefaultServerAddress(server.WebAddress());
    const RefusingPort refusing;
    const struct {
        std::string service, tried, reason;
    } cases[] = {
        {refusing.Address(), refusing.Address(), "the connection was refused"},
        // Without a port, the one that the server's identity assumes.
        {"nowhere.invalid", "nowhere.invalid:9001", "its name does not resolve"},
    };
    for (const auto& [service, tried, reason] : cases) {
        // Set before the launch that is to use it. The address stored above belongs to another
        // service, so it must not be used here, and the lookup has to fail.
        addressService = service;
        RelaunchGame();
        Launch();
        EXPECT_EQ(AwaitBox(), kLookupFailed);
        EXPECT_EQ(Errors(), Attempts(3, tried, reason));
        EXPECT_THAT(LogLines(), Contains("api address: (none is known for this server)"));
        ClearLog();
    }

    // A gate that takes the connection and says nothing.
    addressService.clear();
    server.gateReplies = {kSilence};
    gateTimeOut = 50ms;
    RelaunchGame();
    Launch();
    EXPECT_EQ(AwaitBox(), kLookupFailed);
    EXPECT_THAT(Errors(), ElementsAre(fmt::format(
                              "the gate at {}: it took the connection but gave no answer within 50 ms",
                              server.WebAddress())));
}

TEST_F(LookupTest, UselessAddressReplyIsNotRetriedAndLeavesTheStoredAddress) {
    LocalStorage::SetDefaultServerAddress(server.WebAddress());
    // No content, a server error, JSON that is not an object, and a host with a path after it. An
    // answer that did arrive ends the attempts, unlike a hang-up, so there is one address request
    // and then the stored gate is asked. Each round relies on the stored address again, so a reply
    // that overwrote it would break this round or the next.
    for (const WebReply& reply :
         {WebReply{}, WebReply{.body = "<html>", .status = 500}, WebReply::Json("[1]"),
          WebReply::Json(R"({"server": "evil.example/x?"})")}) {
        RelaunchGame();
        // Cleared after the relaunch, so that only this round's requests are compared.
        server.webRequests.clear();
        server.addressReplies = {reply};
        Connect();
        EXPECT_THAT(server.webRequests, ElementsAre(kAddressRequest, kGateRequest)) << reply.body;
    }
}

TEST(ServerAddressTest, OnlyAHostWithAnOptionalPortPasses) {
    // The bounds of a port, 1 and 65535, both pass, and an IPv6 host passes only in brackets.
    for (const char* good : {"gate", "gate-1.example.org:65535", "10.0.0.1:1", "[::1]", "[fe80::1]:9001"}) {
        EXPECT_TRUE(IsHostWithOptionalPort(good)) << good;
    }
    // Besides ports out of range, these hold characters that would change the meaning of a URL or
    // start a new header line in the request. "a:+1" must fail although many number parsers accept
    // a sign.
    for (const char* bad : {"", ":80", "a:", "a:0", "a:65536", "a:+1", "a:1:2", "::1", "[]", "[::1]x", "[",
                            "a/b", "u@a", "a?b", "a#b", "a b", "a\r\nHost: b", "a\\b", "a%2fb"}) {
        EXPECT_FALSE(IsHostWithOptionalPort(bad)) << bad;
    }
}

TEST(ServerAddressTest, HintShowsEachReadingOfABareIpv6Address) {
    // In "fd77::1:9001" the last group may be a port or a part of the address, so both readings
    // are shown. 65535 has five digits, too many for a group, so it can only be a port. The eight
    // groups are already a whole address, and taking the last one away as a port would leave
    // seven.
    for (const auto& [given, hint] : std::map<std::string, std::string>{
             {"[::1]:80", ""},
             {"fd77::1:9001",
              "an IPv6 host goes in brackets: [fd77::1]:9001 for host fd77::1 at port 9001, or "
              "[fd77::1:9001] for "
              "host fd77::1:9001 at the default port 9001"},
             {"fd77::1:65535", "an IPv6 host goes in brackets, as in [fd77::1]:65535"},
             {"fd77::1", "an IPv6 host goes in brackets, as in [fd77::1] or [fd77::1]:9001"},
             {"1:2:3:4:5:6:7:8",
              "an IPv6 host goes in brackets, as in [1:2:3:4:5:6:7:8] or [1:2:3:4:5:6:7:8]:9001"},
             {"gate:x", "expected HOST[:PORT]"}}) {
        EXPECT_EQ(AddressHint(given, 9001), hint) << given;
    }
}

TEST(ServerAddressTest, BuiltInAddressIsTheAddressServiceOnItsPortOr9001) {
    // A port that is given stays. The brackets tell the colons of an IPv6 host from the one before
    // a port.
    for (const auto& [given, stored] : std::map<std::string, std::string>{{"gate", "gate:9001"},
                                                                          {"gate:80", "gate:80"},
                                                                          {"[fd77::1]", "[fd77::1]:9001"},
                                                                          {"[fd77::1]:80", "[fd77::1]:80"}}) {
        EXPECT_EQ(WithDefaultPort(given, 9001), stored);
    }
}

TEST_F(LookupTest, UnusableGateReplyOffersARestart) {
    // No answer, an empty one, bytes that cannot be decoded, JSON that is not an object, and an
    // object without a server.
    std::vector replies{kHangUp, WebReply{}, WebReply{.body = "%%%"}, WebReply::Json("7"),
                        WebReply::Json(R"({"port": "9577"})")};
    // Not numbers, or outside 1 to 65535; the last is too large even for 32 bits.
    for (const char* port : {"", "x", "1.5", "0", "-1", "65536", "99999999999"}) {
        replies.push_back(WebReply::Json(fmt::format(R"({{"server": "127.0.0.1", "port": "{}"}})", port)));
    }
    for (const WebReply& reply : replies) EXPECT_EQ(BoxAfterGateSays(reply), kLookupFailed) << reply.body;
    // The bad replies are used up by now, so the restart meets a good gate and has to succeed.
    ExpectOkToRestart();
}

TEST_F(LookupTest, SilentGateIsGivenUpOn) {
    server.gateReplies = {kSilence};
    // Shortened so that the test need not sit through the usual wait.
    gateTimeOut = 50ms;
    RelaunchGame();
    Launch();
    EXPECT_EQ(AwaitBox(), kLookupFailed);
}

TEST_F(LookupTest, MaintenanceNoticeOutranksAnUpdateAndOnlyCloses) {
    EXPECT_EQ(BoxAfterGateSays(WebReply::Json(R"({"maintain": "维护中", "newver": "http://a.example/"})")),
              (Box{"提示", "维护中"}));
    // This handle turns false once its object is destroyed, as a restart would do. Finding it
    // still true after Ok, with no page opened, shows that the button only closed the box.
    const auto client = Client::GetInstance();
    Press("Ok");
    RunSeconds(2);
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_THAT(OpenedUrls(), IsEmpty());
    EXPECT_TRUE(client);
    EXPECT_EQ(engine::ActiveSceneName(), "Init");
}

TEST_F(LookupTest, NewerVersionOpensItsPageOnlyIfThatIsOnTheWeb) {
    // The box looks the same for each page; the difference shows only on Ok. The first two are
    // refused with an error line each, so two errors and one opened page are expected after the
    // loop.
    for (const char* page : {"file:///etc/passwd", "--help", "https://a.example/get?v=2&os=x"}) {
        EXPECT_EQ(BoxAfterGateSays(WebReply::Json(fmt::format(R"({{"newver": "{}"}})", page))),
                  (Box{"版本过低", "已有更新版本,去下载最新版本"}));
        Press("Ok");
    }
    EXPECT_THAT(OpenedUrls(), ElementsAre("https://a.example/get?v=2&os=x"));
    EXPECT_THAT(Errors(), testing::SizeIs(2));
}

TEST_F(LookupTest, Ipv6IsUsedOnlyWhenTheGateSaysSo) {
    try {
        // Throws where the machine has no such address, and then the test is skipped rather than
        // failed.
        server.ListenOn("::1");
    } catch (const std::system_error&) {
        GTEST_SKIP() << "this machine has no IPv6 loopback";
    }
    const auto gateNaming = [this](const char* host) {
        return WebReply::Json(fmt::format(R"({{"server": "{}", "port": {}}})", host, server.GamePort()));
    };
    // Host and port are the same in both replies, so only the word after the & decides whether the
    // connect succeeds.
    EXPECT_EQ(BoxAfterGateSays(gateNaming("::1&other")), kConnectFailed);
    server.gateReplies = {gateNaming("::1&ipv6")};
    ExpectOkToRestart();
}

TEST_F(LookupTest, RefusedConnectShowsItsBoxOnce) {
    server.RefuseConnections();
    Launch();
    EXPECT_EQ(AwaitBox(), kConnectFailed);
    // Longer than the five seconds of the connect's time-out, so a time-out left running after the
    // refusal would show up as a second sound.
    RunSeconds(6);
    EXPECT_THAT(TakeSounds(), Contains("Sounds/popwindow").Times(1));
    EXPECT_THAT(Errors(), ElementsAre("Connection refused"));

    // Listens again before Ok, since the restart connects at once.
    server.ListenOn("127.0.0.1");
    ExpectOkToRestart();
    EXPECT_THAT(LogLines(), Contains(fmt::format("Socket connected to 127.0.0.1:{}", server.GamePort())));
}

TEST_F(LookupTest, ConnectThatHangsFailsAfterFiveSeconds) {
    server.IgnoreConnections();
    Launch();
    AwaitConnectAttempt();
    // The box must be absent at 4.9 seconds and there at 5.1, which brackets the five seconds. The
    // wait before this ran no frame after the connect began, so the count starts at zero.
    RunSeconds(4.9f);
    EXPECT_THAT(BoxTexts(), IsEmpty());
    RunSeconds(0.2f);
    EXPECT_EQ(BoxTexts(), kConnectFailed);
    EXPECT_THAT(Errors(), ElementsAre("ConnectTimeOut"));
}

TEST_F(LookupTest, RestartOrQuitWithARequestOrAConnectInFlightIsClean) {
    server.IgnoreConnections();
    Launch();
    for (const bool restart : {true, false}) {
        const auto interrupt = [&] {
            // A restart keeps the program running, while a relaunch stands for quitting and
            // starting anew. Both must drop what is in flight without a late box or error from it.
            restart ? Restart::ReLoadInitScene() : RelaunchGame();
            Launch();
        };
        server.addressReplies = {kSilence};
        // An empty queue means that the service has taken the request and is keeping silent, so
        // the first interruption hits an open request.
        ServeUntil([this] { return server.addressReplies.empty(); });
        interrupt();
        // Needed before the wait: it looks for a log line, and one left from an earlier connect
        // would end it too soon. The second interruption then hits a connect that hangs.
        ClearLog();
        AwaitConnectAttempt();
        interrupt();
        EXPECT_THAT(BoxTexts(), IsEmpty());
        EXPECT_THAT(Errors(), IsEmpty());
    }
}

}  // namespace
