/*
 * Runs HttpRequest against a local server, refusing ports, a stalled name lookup and a network
 * without routes. Fetch polls a request to its end; the tests then compare its body, the address
 * it tried and the reason it failed. The server is bound in the fixture's constructor but answers
 * only after Serve, so where a test calls that decides whether it meets a silent server or a
 * talking one. The route test does without the server and needs a network of its own.
 */
#include "engine/net/http_request.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <gmock/gmock.h>
#include <httplib.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine/net/stalled_lookup.h"
#include "support/own_network.h"
#include "support/refusing_port.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// The long default timeout keeps a slow machine from turning an answer into a failure; tests of
// failing requests can pass a shorter one.
std::unique_ptr<HttpRequest> Fetch(const std::string& url, std::chrono::milliseconds timeout = 60s) {
    auto request = std::make_unique<HttpRequest>(url, timeout);
    while (!request->Poll()) std::this_thread::yield();
    return request;
}

class HttpRequestTest : public testing::Test {
protected:
    HttpRequestTest() {
        // A proxy that cannot work, which only the stalled name is excused from.
        setenv("http_proxy", "http://127.0.0.1:1", 1);
        // Through a proxy the name would be left for the proxy to look up, and no lookup would
        // stall here.
        setenv("no_proxy", StalledLookup::kHost, 1);

        server.Get("/gate", [](const auto& request, auto& reply) {
            reply.status = 503;
            reply.body = request.get_param_value("game");
        });
        server.Get("/huge",
                   [](const auto&, auto& reply) { reply.body.resize(HttpRequest::kLongestBody + 1); });
        server.Get("/go", [](const auto& request, auto& reply) {
            reply.set_redirect(request.get_param_value("to"));
        });
        base = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
    }

    ~HttpRequestTest() override {
        // The stop has to come before the join, as it is what ends the listening; a test that
        // never called Serve has no thread to join.
        server.stop();
        if (serving.joinable()) serving.join();
    }

    /// Until this is called, the server lets clients connect and says nothing.
    void Serve() {
        serving = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }

    httplib::Server server;
    std::thread serving;
    std::string base;
};

TEST_F(HttpRequestTest, AnyStatusIsAnAnswerAndLoopbackNeedsNoProxy) {
    Serve();
    EXPECT_FALSE(Fetch(base + "/absent")->IsNetworkError());
    EXPECT_EQ(Fetch(base + "/gate?game=x")->Body(), "x");
    // The inner ? and = are escaped, so that they belong to `to` and not to the outer query.
    EXPECT_EQ(Fetch(base + "/go?to=/gate%3Fgame%3Dy")->Body(), "y");
}

TEST_F(HttpRequestTest, WhatBringsNoWholeWebAnswerIsANetworkError) {
    Serve();
    for (const std::string& url : std::vector<std::string>{base + "/huge", base + "/go?to=file:///etc/passwd",
                                                           "file:///etc/passwd", "http://127.0.0.1:1/", ""}) {
        const auto request = Fetch(url);
        EXPECT_TRUE(request->IsNetworkError()) << url;
        EXPECT_EQ(request->Body(), "") << url;
    }
}

TEST_F(HttpRequestTest, FailureNamesTheAddressTriedAndWhy) {
    const RefusingPort refusing;
    const std::string closed = refusing.Address();
    const std::string silent = base.substr(std::string("http://").size());
    const std::string unknown = std::string(StalledLookup::kHost) + ":9001";
    const struct {
        std::string url, address, reason;
    } cases[] = {
        {"http://" + closed + "/x", closed, "the connection was refused"},
        {base + "/api", silent, "it took the connection but gave no answer within 50 ms"},
        {"http://" + unknown + "/", unknown, "its name does not resolve"},
        {"http://" + std::string(StalledLookup::kHost) + "/", std::string(StalledLookup::kHost) + ":80",
         "its name does not resolve"},
    };
    // The server must still be silent for the 50 ms case, so Serve is called only after this loop.
    for (const auto& [url, address, reason] : cases) {
        const auto request = Fetch(url, 50ms);
        EXPECT_EQ(request->Address(), address) << url;
        EXPECT_EQ(request->Error(), reason) << url;
    }

    // A redirect is followed to where it leads, and that is the address tried.
    Serve();
    const auto redirected = Fetch(base + "/go?to=http://" + closed + "/");
    EXPECT_EQ(redirected->Address(), closed);
    EXPECT_EQ(redirected->Error(), "the connection was refused");
    EXPECT_EQ(Fetch(base + "/gate?game=x")->Address(), silent);
}

/// Lets the programs that this process starts change its network's routes, as it may. Without this, one that
/// a plain user starts in a network of its own would lose that right.
bool ProgramsMayChangeRoutes() {
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    // Version 3 of the interface spreads the rights over two 32-bit words, which the macros below
    // index.
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> rights{};
    if (syscall(SYS_capget, &header, rights.data()) != 0) return false;
    // The kernel raises a right to ambient only if it is permitted and inheritable, so this bit
    // has to be set before the prctl below.
    rights[CAP_TO_INDEX(CAP_NET_ADMIN)].inheritable |= CAP_TO_MASK(CAP_NET_ADMIN);
    return syscall(SYS_capset, &header, rights.data()) == 0 &&
           prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_RAISE, CAP_NET_ADMIN, 0, 0) == 0;
}

TEST(HttpRouteTest, AnAddressThatNoRouteReachesIsNamedAsSuch) {
    const OwnNetwork network;
    if (!network.refusal.empty())
        GTEST_SKIP() << "needs a network of its own, as this machine's may reach anywhere: "
                     << network.refusal;
    // Earlier tests in this process may have left a proxy set, which would be tried instead of the
    // address.
    setenv("no_proxy", "*", 1);
    const auto expectNoRoute = [](const std::string& address) {
        const auto request = Fetch("http://" + address + "/", 5s);
        EXPECT_EQ(request->Address(), address);
        EXPECT_EQ(request->Error(), "there is no route to it") << address;
    };
    // Loopback is the only network here.
    expectNoRoute("198.51.100.1:80");
    // And the first block kept for examples is marked as unreachable.
    ASSERT_TRUE(ProgramsMayChangeRoutes()) << std::strerror(errno);
    // The kernel reports this case with another error than a missing route, but the reason has to
    // read the same.
    ASSERT_EQ(std::system("ip route add unreachable 192.0.2.0/24"), 0) << "the route could not be added";
    expectNoRoute("192.0.2.1:80");
}

TEST_F(HttpRequestTest, CancellingDoesNotWaitForANameLookup) {
    const StalledLookup lookup;
    {
        // The request is destroyed at the end of this block, in the middle of its lookup; a
        // destructor that waited for the lookup would hold the test up there.
        HttpRequest request(std::string("http://") + StalledLookup::kHost, 60s);
        while (!lookup.Pending()) ASSERT_FALSE(request.Poll());
    }
    EXPECT_TRUE(lookup.Pending());
}

}  // namespace
}  // namespace engine
