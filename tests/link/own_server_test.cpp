#include "link/own_server.h"

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>

#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/own_addresses.h"
#include "support/temporary_folder.h"

namespace {

using engine::ListeningSocket;

ListeningSocket At(const char* address, std::uint16_t port = 9001) {
    return {engine::IpAddress::Parse(address).value(), port};
}

using Sockets = std::optional<std::vector<ListeningSocket>>;

TEST(OwnServerTest, ItIsTheHolderOnlyWhereItListensAsItSays) {
    const struct {
        const char* said;
        Sockets sockets;
        std::optional<std::string> address;
    } cases[] = {
        {"127.0.0.1:9001\n", std::vector{At("127.0.0.1")}, "127.0.0.1:9001"},
        {"0.0.0.0:9001\n", std::vector{At("0.0.0.0"), At("127.0.0.1", 9577)}, "127.0.0.1:9001"},
        {"[::]:9101\n", std::vector{At("::", 9101)}, "[::1]:9101"},
        {"127.0.0.2:9001\n", std::vector{At("127.0.0.2")}, "127.0.0.2:9001"},
        // A holder that says one thing and listens elsewhere, or not at all: an address left by a server
        // that was killed, under a lock that another program holds.
        {"127.0.0.1:9001\n", std::vector{At("127.0.0.2")}, std::nullopt},
        {"127.0.0.1:9001\n", std::vector{At("127.0.0.1", 9101)}, std::nullopt},
        {"127.0.0.1:9001\n", std::vector<ListeningSocket>{}, std::nullopt},
        // Where its sockets cannot be seen, its word goes.
        {"127.0.0.2:9001\n", std::nullopt, "127.0.0.2:9001"},
        // Not yet said in full, or not an address.
        {"127.0.0.1:90", std::vector{At("127.0.0.1")}, std::nullopt},
        {"", std::vector{At("127.0.0.1")}, std::nullopt},
        {"localhost:9001\n", std::vector{At("127.0.0.1")}, std::nullopt},
        {"127.0.0.1:9001\nmore\n", std::vector{At("127.0.0.1")}, std::nullopt},
        {"127.0.0.1:99999\n", std::vector{At("127.0.0.1")}, std::nullopt},
    };
    for (const auto& [said, sockets, address] : cases) {
        const auto own = OwnServer::Judge(4321, said, sockets);
        EXPECT_EQ(own ? std::optional(own->Address()) : std::nullopt, address) << said;
    }
}

// The home login goes wherever the name leads to the server on this machine, and nowhere else.
TEST(OwnServerTest, EachNameOfThisMachineWhereItListensReachesIt) {
    const bool v4OnV6 = !engine::IPv6SocketsListenOnIPv6Only();
    const struct {
        const char* said;
        std::vector<ListeningSocket> sockets;
        const char* named;
        std::optional<std::string> reached;
    } cases[] = {
        {"127.0.0.1:9001\n", {At("127.0.0.1")}, "127.0.0.1:9001", "127.0.0.1:9001"},
        {"127.0.0.1:9001\n", {At("127.0.0.1")}, "localhost:9001", "127.0.0.1:9001"},
        {"127.0.0.1:9001\n", {At("127.0.0.1")}, "LocalHost:9001", "127.0.0.1:9001"},
        {"127.0.0.1:9001\n", {At("127.0.0.1")}, "127.0.0.2:9001", std::nullopt},
        {"127.0.0.1:9001\n", {At("127.0.0.1")}, "[::1]:9001", std::nullopt},
        {"127.0.0.1:9001\n", {At("127.0.0.1")}, "localhost:9101", std::nullopt},
        {"0.0.0.0:9001\n", {At("0.0.0.0")}, "127.0.0.2:9001", "127.0.0.2:9001"},
        {"0.0.0.0:9001\n", {At("0.0.0.0")}, "[::1]:9001", std::nullopt},
        {"[::]:9001\n", {At("::")}, "[::1]:9001", "[::1]:9001"},
        {"[::]:9001\n", {At("::")}, "localhost:9001", v4OnV6 ? "127.0.0.1:9001" : "[::1]:9001"},
        {"[::]:9001\n",
         {At("::")},
         "127.0.0.1:9001",
         v4OnV6 ? std::optional("127.0.0.1:9001") : std::nullopt},
        // Both, as the player named it: localhost is IPv4 first.
        {"[::1]:9001\n", {At("::1"), At("127.0.0.1")}, "localhost:9001", "127.0.0.1:9001"},
        {"[::1]:9001\n", {At("::1")}, "localhost:9001", "[::1]:9001"},
        // Another machine's address, and names that only look like this machine's.
        {"0.0.0.0:9001\n", {At("0.0.0.0")}, "192.0.2.200:9001", std::nullopt},
        {"0.0.0.0:9001\n", {At("0.0.0.0")}, "0.0.0.0:9001", std::nullopt},
        {"0.0.0.0:9001\n", {At("0.0.0.0")}, "127.0.0.1.invalid:9001", std::nullopt},
        {"0.0.0.0:9001\n", {At("0.0.0.0")}, "localhost.invalid:9001", std::nullopt},
        {"0.0.0.0:9001\n", {At("0.0.0.0")}, "127.0.0.1", std::nullopt},
    };
    for (const auto& [said, sockets, named, reached] : cases) {
        SCOPED_TRACE(std::string(said) + " " + named);
        const auto own = OwnServer::Judge(4321, said, sockets);
        ASSERT_TRUE(own);
        EXPECT_EQ(own->Reached(named), reached);
    }

    // Each of the machine's addresses where it listens on all, and its host name.
    const auto all = OwnServer::Judge(4321, "0.0.0.0:9001\n", std::vector{At("0.0.0.0")});
    for (const engine::IpAddress& address : engine::OwnAddresses()) {
        if (!address.v6) {
            EXPECT_EQ(all->Reached(address.WithPort(9001)), address.WithPort(9001));
        }
    }
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const auto reached = all->Reached(std::string(host) + ":9001");
    ASSERT_TRUE(reached) << "the host name " << host;
    EXPECT_TRUE(engine::IsOwnAddress(*engine::IpAddress::Parse(reached->substr(0, reached->rfind(':')))));
}

/// A socket of this process's that listens on loopback; its address, "127.0.0.1:port".
std::string Listen(int& listener) {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot listen on loopback");
    return "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

/// A server folder held by this process, which listens where the file says.
TEST(OwnServerTest, TheProcessThatHoldsTheFolderAndListensIsFound) {
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/server.lock";
    EXPECT_FALSE(OwnServer::Find(folder.Path())) << "no file";

    int listener = -1;
    const std::string listening = Listen(listener);

    // Said, but held by none: a server that was killed.
    std::ofstream(file) << listening << '\n';
    EXPECT_FALSE(OwnServer::Find(folder.Path()));
    EXPECT_FALSE(OwnServer::Starting(folder.Path()));
    const int held = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_FALSE(OwnServer::Starting(folder.Path())) << "it has said";
    const auto own = OwnServer::Find(folder.Path());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Process(), getpid());
    EXPECT_EQ(own->Reached(listening), listening);
    EXPECT_EQ(own->Reached("localhost" + listening.substr(listening.find(':'))), listening);

    // Not through a link: the folder is the user's, where any file may be put.
    const TemporaryFolder linked;
    std::filesystem::create_symlink(file, linked.Path() + "/server.lock");
    EXPECT_FALSE(OwnServer::Find(linked.Path()));

    // Held, but said of a port where the holder does not listen.
    std::ofstream(file) << "127.0.0.1:1\n";
    EXPECT_FALSE(OwnServer::Find(folder.Path()));
    // Held, and nothing said yet, as by a server that has just started and has yet to listen.
    std::ofstream(file) << "127.0.0.1";
    EXPECT_TRUE(OwnServer::Starting(folder.Path()));
    EXPECT_FALSE(OwnServer::Find(folder.Path()));
    close(held);
    close(listener);
}

// Where others may write into the folder, another user's process could hold the file, listen, and say so.
TEST(OwnServerTest, AProcessOfAnotherUsersThatHoldsTheFolderIsNotIt) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to start a process of another user's";
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/server.lock";
    int listener = -1;
    const std::string listening = Listen(listener);
    std::ofstream(file) << listening << '\n';

    const int held = open(file.c_str(), O_RDONLY);
    std::array<int, 2> ready{};
    ASSERT_EQ(pipe(ready.data()), 0);
    const pid_t other = fork();
    if (other == 0) {
        // The user nobody, keeping the file and the listening socket.
        const char taken = 1;
        if (setgid(65534) != 0 || setuid(65534) != 0 || flock(held, LOCK_EX) != 0 ||
            write(ready[1], &taken, 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    char taken = 0;
    EXPECT_EQ(read(ready[0], &taken, 1), 1) << "the other user's process did not take the lock";
    EXPECT_FALSE(OwnServer::Find(folder.Path()));
    EXPECT_FALSE(OwnServer::Starting(folder.Path()));

    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    for (const int descriptor : {held, ready[0], ready[1], listener}) close(descriptor);
}

}  // namespace
