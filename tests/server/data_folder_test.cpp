#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "server/server_process.h"

namespace {

using testing::HasSubstr;
using testing::Not;

namespace fs = std::filesystem;

std::vector<std::string> ServerOn(const std::string& folder) {
    return {TILEBANG_SERVER_BINARY, "--http-port", "0", "--game-port", "0", "--data-dir", folder};
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DataFolderTest, ASecondServerOnTheFolderStopsAndNamesWhereTheFirstListens) {
    const TemporaryFolder folder;
    {
        const ServerProcess first(folder.Path());
        ChildProcess second(ServerOn(folder.Path()));
        // Its first line: a second that listened would not end.
        ASSERT_THAT(second.AwaitLine(""),
                    HasSubstr("another server uses " + folder.Path() +
                              ", and listens on 127.0.0.1:" + std::to_string(first.httpPort)));
        EXPECT_EQ(second.AwaitExit(), 1);
        EXPECT_THAT(second.Output(), Not(HasSubstr("listening on")));
    }  // The first is killed, as by a crash, and the folder is free again.
    ChildProcess after(ServerOn(folder.Path()));
    after.AwaitLine("listening on");
    EXPECT_EQ(after.Terminate(), 0);
}

// Two servers started at once: the one that holds the folder may not listen yet.
TEST(DataFolderTest, AServerWaitsForTheHolderToListenOrToLetGo) {
    const TemporaryFolder folder;
    const std::string heldFile = folder.Path() + "/server.lock";
    for (const bool holderListens : {true, false}) {
        SCOPED_TRACE(holderListens ? "the holder listens" : "the holder ends");
        const int holder = open(heldFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(flock(holder, LOCK_EX), 0);
        ASSERT_EQ(ftruncate(holder, 0), 0);
        ChildProcess waiting(ServerOn(folder.Path()));
        ASSERT_THAT(waiting.AwaitLine(""), HasSubstr("waiting for the server that uses " + folder.Path()));
        if (holderListens) {
            ASSERT_EQ(write(holder, "[fd77::1]:9101\n", 15), 15);
            EXPECT_EQ(waiting.AwaitExit(), 1);
            EXPECT_THAT(waiting.Output(), HasSubstr("and listens on [fd77::1]:9101"));
            close(holder);
        } else {
            close(holder);
            const std::string address = waiting.AwaitLine("listening on ");
            std::ifstream announced(heldFile);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(announced), {}),
                      address.substr(0, address.find(',')) + "\n");
            EXPECT_EQ(waiting.Terminate(), 0);
        }
    }
}

// Through a link, say to another folder's database, the server would write what is not its own.
TEST(DataFolderTest, AServerStartsOnlyOnPlainFilesOfItsOwnAndWritesNothingElse) {
    enum class Kind { kLinkToFile, kLinkToNothing, kFolder, kPipe, kHardLink };
    constexpr auto kMode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    const std::string kept = "three accounts\n";
    for (const auto& [file, kind] :
         {std::pair{"server.lock", Kind::kLinkToFile}, std::pair{"server.lock", Kind::kLinkToNothing},
          std::pair{"server.lock", Kind::kFolder}, std::pair{"server.lock", Kind::kPipe},
          std::pair{"server.lock", Kind::kHardLink}, std::pair{"accounts.sqlite", Kind::kHardLink},
          std::pair{"accounts.sqlite", Kind::kLinkToFile}, std::pair{"accounts.sqlite", Kind::kLinkToNothing},
          std::pair{"accounts.sqlite-wal", Kind::kLinkToFile}}) {
        SCOPED_TRACE(std::string(file) + " of kind " + std::to_string(static_cast<int>(kind)));
        const TemporaryFolder outside;
        const TemporaryFolder folder;
        const fs::path target = fs::path(outside.Path()) / "target";
        const fs::path path = fs::path(folder.Path()) / file;
        const bool link = kind == Kind::kLinkToFile || kind == Kind::kLinkToNothing;
        const bool keepsTarget = kind == Kind::kLinkToFile || kind == Kind::kHardLink;
        if (keepsTarget) {
            std::ofstream(target) << kept;
            fs::permissions(target, kMode);
        }
        if (link) fs::create_symlink(target, path);
        if (kind == Kind::kHardLink) fs::create_hard_link(target, path);
        if (kind == Kind::kFolder) fs::create_directory(path);
        if (kind == Kind::kPipe) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }

        ChildProcess server(ServerOn(folder.Path()));
        const std::string said = server.AwaitLine("");
        const char* why = link                      ? " is a link"
                          : kind == Kind::kHardLink ? " has another name"
                                                    : " is not a plain file";
        EXPECT_THAT(said, HasSubstr(path.string() + why));
        // One that took the file would listen, and not end.
        if (said.find("listening on") == std::string::npos) {
            EXPECT_EQ(server.AwaitExit(), 1);
            EXPECT_EQ(server.Output().find('\n'), server.Output().size() - 1) << server.Output();
        }
        if (keepsTarget) {
            EXPECT_EQ(Contents(target), kept);
            EXPECT_EQ(fs::status(target).permissions(), kMode);
        } else {
            EXPECT_FALSE(fs::exists(target));
        }
        const fs::file_type type = link                      ? fs::file_type::symlink
                                   : kind == Kind::kPipe     ? fs::file_type::fifo
                                   : kind == Kind::kHardLink ? fs::file_type::regular
                                                             : fs::file_type::directory;
        EXPECT_EQ(fs::symlink_status(path).type(), type);
    }
}

}  // namespace

TEST(DataFolderTest, AnIpv6HostIsSaidInBrackets) {
    const int probe = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 loopback{.sin6_family = AF_INET6, .sin6_addr = in6addr_loopback};
    const bool hasIpv6 =
        probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback) == 0;
    if (probe >= 0) close(probe);
    if (!hasIpv6) GTEST_SKIP() << "this machine has no IPv6 loopback";

    const TemporaryFolder folder;
    const ServerProcess server(folder.Path(), {"--bind", "::1"});
    const std::string address = "[::1]:" + std::to_string(server.httpPort);
    EXPECT_THAT(server.program.Output(), HasSubstr("listening on " + address + ", game port "));
    std::ifstream announced(folder.Path() + "/server.lock");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(announced), {}), address + "\n");
}
