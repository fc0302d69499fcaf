#include <atomic>
#include <filesystem>
#include <thread>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/child_process.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kRunScript = TILEBANG_RELEASE_BIN "/../../../run.sh";

/// Some other web server on the port that a Tilebang server would take. Its answer is not in Base64.
class OtherProgramOnTheServersPort {
public:
    OtherProgramOnTheServersPort() : listener(socket(AF_INET, SOCK_STREAM, 0)) {
        const int yes = 1;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{
            .sin_family = AF_INET, .sin_port = htons(9001), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        listening = bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    listen(listener, 8) == 0;
        if (listening) serving = std::thread([this] { Serve(); });
    }
    ~OtherProgramOnTheServersPort() {
        stop = true;
        if (serving.joinable()) serving.join();
        close(listener);
    }

    bool listening = false;

private:
    void Serve() const {
        while (!stop) {
            pollfd waiting{.fd = listener, .events = POLLIN};
            if (poll(&waiting, 1, 50) <= 0) continue;
            const int peer = accept(listener, nullptr, nullptr);
            constexpr std::string_view kReply = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello";
            if (write(peer, kReply.data(), kReply.size()) < 0) {
                // The peer has gone: so much the better.
            }
            close(peer);
        }
    }

    int listener;
    std::atomic<bool> stop = false;
    std::thread serving;
};

// One test, as each run of the script builds what is out of date, and two builds must not run at once.
TEST(RunScriptTest, HelpIsTheScriptsAndAnotherProgramOnTheServersPortIsNamed) {
    ChildProcess help({"bash", kRunScript, "--help"});
    EXPECT_EQ(help.AwaitExit(), 0);
    EXPECT_THAT(help.Output(),
                HasSubstr("Usage: " + std::string(kRunScript) + " [--build-only | CLIENT OPTIONS]"));
    EXPECT_THAT(help.Output(), HasSubstr("--address-service HOST[:PORT]"));
    EXPECT_THAT(help.Output(), Not(HasSubstr("tilebang [OPTIONS]"))) << "the binary's own usage line";

    const OtherProgramOnTheServersPort other;
    if (!other.listening) GTEST_SKIP() << "port 9001 is taken";
    const TemporaryFolder data;
    ChildProcess play(
        {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "bash", kRunScript, "--data-dir", data.Path()});
    EXPECT_EQ(play.AwaitExit(), 1);
    EXPECT_THAT(play.Output(), HasSubstr("port 9001 is taken by a program that is not a Tilebang server"));
    EXPECT_THAT(play.Output(), HasSubstr("--http-port"));
    EXPECT_THAT(play.Output(), HasSubstr("--address-service 127.0.0.1:"));
    EXPECT_THAT(play.Output(), Not(HasSubstr("display"))) << "the client did not start";
}

// A newcomer's first --help comes before the minutes of the first build: here the build cannot even start.
TEST(RunScriptTest, HelpComesBeforeTheBuild) {
    namespace fs = std::filesystem;
    const TemporaryFolder folder;
    const fs::path copy = folder.Path();
    fs::create_directory(copy / "scripts");
    fs::copy_file(kRunScript, copy / "run.sh");
    fs::copy_file(fs::path(kRunScript).parent_path() / "scripts/setup.sh", copy / "scripts/setup.sh");

    ChildProcess help({"bash", (copy / "run.sh").string(), "--help"});
    EXPECT_NE(help.AwaitExit(), 0);
    EXPECT_THAT(help.Output(), HasSubstr("Usage: "));
    EXPECT_THAT(help.Output(), HasSubstr("once it is built"));
}

}  // namespace
