#include <array>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <optional>
#include <regex>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "server/log_queue.h"
#include "server/raw_peer.h"
#include "support/child_process.h"
#include "support/wire/wire_player.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

/// What a reader waits for before it gives up, and what a server may keep a newcomer waiting. Only a
/// broken build comes near either.
constexpr std::chrono::seconds kPatience(30);
constexpr std::string_view kDroppedLine = " lines left out of the log";

/// The smallest pipe that the system makes, which a few dozen lines fill. Nobody reads it until the test
/// says so.
class SmallPipe {
public:
    SmallPipe() {
        if (pipe2(ends.data(), O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe");
        fcntl(ends[1], F_SETPIPE_SZ, 4096);
    }
    SmallPipe(const SmallPipe&) = delete;
    SmallPipe& operator=(const SmallPipe&) = delete;
    ~SmallPipe() {
        for (const int end : ends) {
            if (end >= 0) close(end);
        }
    }

    int WriteEnd() const { return ends[1]; }
    void CloseWriteEnd() { close(std::exchange(ends[1], -1)); }
    void CloseReadEnd() { close(std::exchange(ends[0], -1)); }

    /// Reads until a line holds `text` after the last line found, and returns that line; or nothing if
    /// none comes within the patience or the pipe ends first.
    std::optional<std::string> AwaitLine(std::string_view text) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            if (const auto at = read.find(text, taken); at != std::string::npos) {
                if (const auto end = read.find('\n', at); end != std::string::npos) {
                    const auto start = read.rfind('\n', at);
                    const auto from = start == std::string::npos || start < taken ? taken : start + 1;
                    taken = end + 1;
                    return read.substr(from, end - from);
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left <= 0ms || !ReadSome(left)) return std::nullopt;
        }
    }

    /// Reads what comes first, waiting no longer than `wait`. False if nothing came or the pipe ended.
    bool ReadSome(std::chrono::milliseconds wait) {
        pollfd readable{.fd = ends[0], .events = POLLIN, .revents = 0};
        if (poll(&readable, 1, static_cast<int>(wait.count())) <= 0) return false;
        std::array<char, 65536> bytes{};
        const ssize_t size = ::read(ends[0], bytes.data(), bytes.size());
        if (size <= 0) return false;
        read.append(bytes.data(), static_cast<std::size_t>(size));
        return true;
    }

    /// All that has been read.
    const std::string& Read() const { return read; }

private:
    std::array<int, 2> ends{-1, -1};
    std::string read;
    std::size_t taken = 0;
};

/// The real server, on free ports unless told otherwise, printing to a small pipe. It is killed with this
/// object.
class PipedServer {
public:
    explicit PipedServer(const std::string& dataDir, int gamePort = 0,
                         const char* program = TILEBANG_SERVER_BINARY) {
        std::vector<std::string> command{
            program, "--http-port", "0", "--game-port", std::to_string(gamePort), "--data-dir", dataDir};
        std::vector<char*> words;
        for (std::string& word : command) words.push_back(word.data());
        words.push_back(nullptr);
        pid = fork();
        if (pid < 0) throw std::system_error(errno, std::generic_category(), "starting the server");
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(output.WriteEnd(), STDOUT_FILENO);
            dup2(output.WriteEnd(), STDERR_FILENO);
            execv(words.front(), words.data());
            _exit(127);
        }
        output.CloseWriteEnd();
    }
    PipedServer(const PipedServer&) = delete;
    PipedServer& operator=(const PipedServer&) = delete;
    ~PipedServer() {
        if (status) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }

    /// Reads the output as far as the line that gives the game's port.
    int AwaitGamePort() {
        const auto ports = output.AwaitLine("game port ");
        if (!ports) throw std::runtime_error("the server never said its ports:\n" + output.Read());
        return std::stoi(ports->substr(ports->rfind(' ')));
    }

    /// Sends SIGTERM, and returns the exit status.
    int Stop() {
        kill(pid, SIGTERM);
        return AwaitExit();
    }

    /// The exit status, or 128 and the signal.
    int AwaitExit() {
        AwaitTruth("the server to end", [this] {
            int raw = 0;
            if (waitpid(pid, &raw, WNOHANG) != pid) return false;
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return true;
        });
        return *status;
    }

    SmallPipe output;

private:
    pid_t pid = 0;
    std::optional<int> status;
};

std::string AddressText(std::uint32_t address) {
    const in_addr bytes{htonl(address)};
    std::array<char, INET_ADDRSTRLEN> text{};
    return inet_ntop(AF_INET, &bytes, text.data(), text.size());
}

/// Registers and logs in somebody new from an address of their own, or throws if the server keeps them
/// waiting past the patience.
protoPB::RoleData SignUpPromptly(int port, std::uint32_t from, const std::string& name) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    WirePlayer player(
        port,
        [deadline] {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the server kept a newcomer waiting for " +
                                         std::to_string(kPatience.count()) + " s while nobody read its log");
        },
        from);
    return player.SignUp(name);
}

/// Peers from many addresses come and go, each leaving a line or more in the log: a household opens more
/// connections than a stranger may, and is refused one; then all leave and a player signs up and leaves.
/// Together far more than the pipe and the server's queue hold. Returns the next unused address.
std::uint32_t ComeAndGo(int port) {
    constexpr int kHouseholds = 12;
    constexpr int kConnections = 9;  // One more than a household's strangers.
    constexpr std::size_t kShortestLine = 60;
    constexpr std::size_t kWaves =
        2 * server::LogQueue::kDefaultBound / (kHouseholds * kConnections * kShortestLine);
    std::uint32_t address = 0x7F0A0001;  // 127.10.0.1
    for (std::size_t wave = 0; wave < kWaves; ++wave) {
        {
            std::deque<RawPeer> peers;
            for (int household = 0; household < kHouseholds; ++household, ++address) {
                for (int i = 0; i < kConnections; ++i) peers.emplace_back(port, AddressText(address));
            }
        }
        SignUpPromptly(port, address++, "Wave" + std::to_string(wave));
    }
    return address;
}

TEST(UnreadLogTest, ANewcomerSignsUpThoughNobodyReadsAndTheDroppedLinesAreCountedOnceItIsRead) {
    const TemporaryFolder folder;
    PipedServer server(folder.Path());
    const int port = server.AwaitGamePort();
    const std::uint32_t fresh = ComeAndGo(port);
    EXPECT_EQ(SignUpPromptly(port, fresh, "Newcomer").playername(), "Newcomer");

    const auto dropped = server.output.AwaitLine(kDroppedLine);
    const std::string& read = server.output.Read();
    ASSERT_TRUE(dropped) << "no line counted the lines dropped; the log's end:\n"
                         << read.substr(read.size() - std::min<std::size_t>(read.size(), 2000));
    EXPECT_THAT(*dropped, HasSubstr("[warning]"));
    EXPECT_GT(std::stoi(dropped->substr(dropped->rfind("] ") + 2)), 0) << *dropped;
}

TEST(UnreadLogTest, AServerToldToStopEndsThoughNobodyReadsItsLog) {
    const TemporaryFolder folder;
    PipedServer server(folder.Path());
    ComeAndGo(server.AwaitGamePort());
    EXPECT_EQ(server.Stop(), 0);
}

TEST(UnreadLogTest, AServerWhoseLogReaderGoesAwayPlaysOn) {
    const TemporaryFolder folder;
    PipedServer server(folder.Path());
    const int port = server.AwaitGamePort();
    server.output.CloseReadEnd();
    // Each logs a line to the pipe that nobody reads any more.
    for (std::uint32_t from = 0x7F0B0001; from < 0x7F0B0004; ++from)
        SignUpPromptly(port, from, "Late" + std::to_string(from & 0xFF));
    // It writes its last lines as it stops, so a signal from the closed pipe would show in the status.
    EXPECT_EQ(server.Stop(), 0);
}

TEST(UnreadLogTest, AFatalStartUpErrorIsThereToRead) {
    // A port that is taken, which the server will not find free.
    const int taken = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(taken, 1), 0);
    getsockname(taken, reinterpret_cast<sockaddr*>(&address), &size);

    // The release build, with accounts from the first start: it ends soon enough to lose a line that it
    // left to its writer.
    const TemporaryFolder folder;
    for (int start = 0; start < 5; ++start) {
        PipedServer server(folder.Path(), ntohs(address.sin_port), TILEBANG_RELEASE_SERVER_BINARY);
        EXPECT_EQ(server.AwaitExit(), EXIT_FAILURE);
        EXPECT_TRUE(server.output.AwaitLine("[critical] cannot listen")) << server.output.Read();
    }
    close(taken);
}

TEST(LogQueueTest, KeepsLinesInOrderAndCountsThoseDroppedOnceTheWriterCatchesUp) {
    constexpr int kLines = 3000;
    SmallPipe output;
    const auto queue = std::make_shared<server::LogQueue>(output.WriteEnd(), 16 * 1024);
    spdlog::logger log("test", queue);
    // However the test ends, the writer's last lines are read before the pipe closes: a write to a pipe
    // without a reader would end the test with SIGPIPE, in place of what went wrong.
    const struct ReadToTheEnd {
        ~ReadToTheEnd() {
            const auto deadline = std::chrono::steady_clock::now() + kPatience;
            while (!queue.Drain(10ms) && std::chrono::steady_clock::now() < deadline) output.ReadSome(100ms);
        }
        server::LogQueue& queue;
        SmallPipe& output;
    } readToTheEnd{*queue, output};

    // Should logging wait for a reader, this one comes at last, so that the test ends and says so.
    std::mutex mutex;
    std::condition_variable done;
    bool logging = true;
    bool stalled = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (done.wait_for(lock, kPatience, [&] { return !logging; })) return;
        stalled = true;
        while (logging) {
            lock.unlock();
            output.AwaitLine("line ");
            lock.lock();
        }
    });
    for (int line = 0; line < kLines; ++line) log.info("line {}", line);
    {
        const std::lock_guard lock(mutex);
        logging = false;
    }
    done.notify_one();
    watchdog.join();
    ASSERT_FALSE(stalled) << "logging waited for somebody to read the pipe";

    // Each line that is there comes where the counts of those dropped before it say, until all are told.
    const std::regex numbered(R"(\] line (\d+)$)");
    const std::regex count(R"(\[test\] \[warning\] (\d+) lines left out of the log)");
    int told = 0;
    int counts = 0;
    while (told < kLines) {
        const auto line = output.AwaitLine("");
        ASSERT_TRUE(line) << "the log ended with " << told << " lines told of:\n" << output.Read();
        std::smatch number;
        if (std::regex_search(*line, number, numbered)) {
            ASSERT_EQ(std::stoi(number[1]), told++) << *line;
        } else {
            ASSERT_TRUE(std::regex_search(*line, number, count)) << *line;
            told += std::stoi(number[1]);
            ++counts;
        }
    }
    EXPECT_EQ(told, kLines);
    EXPECT_GT(counts, 0);
}

}  // namespace
