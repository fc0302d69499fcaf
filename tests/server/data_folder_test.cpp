#include "server/store/data_folder.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "server/server_process.h"
#include "server/store/database.h"
#include "support/refusing_port.h"
#include "support/wire/wire_player.h"

namespace {

using testing::ElementsAre;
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

// The client knows the folder's own server by the socket that its holder listens on, which a name of the host
// would not tell: localhost, say, is 127.0.0.1 or ::1.
TEST(DataFolderTest, AServerBoundByNameSaysTheAddressThatItListensOn) {
    const TemporaryFolder folder;
    ChildProcess server({TILEBANG_SERVER_BINARY, "--bind", "localhost", "--http-port", "0", "--game-port",
                         "0", "--data-dir", folder.Path()});
    const std::string listening = server.AwaitLine("listening on ");
    const std::string said = Contents(folder.Path() + "/server.lock");
    EXPECT_THAT(said, testing::AnyOf(testing::StartsWith("127.0.0.1:"), testing::StartsWith("[::1]:")));
    EXPECT_EQ(said, listening.substr(0, listening.find(',')) + "\n");
    EXPECT_EQ(server.Terminate(), 0);
}

// Two servers started at once: the one that holds the folder may not listen yet, or may fail to start and
// take away the file that it made.
TEST(DataFolderTest, AServerWaitsForTheHolderToListenOrToLetGo) {
    enum Holder { kListens, kEnds, kFailsToStart };
    const TemporaryFolder folder;
    const std::string heldFile = folder.Path() + "/server.lock";
    for (const Holder holder : {kListens, kEnds, kFailsToStart}) {
        SCOPED_TRACE(holder == kListens ? "the holder listens"
                     : holder == kEnds  ? "the holder ends"
                                        : "it fails");
        const int held = open(heldFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(flock(held, LOCK_EX), 0);
        ASSERT_EQ(ftruncate(held, 0), 0);
        ChildProcess waiting(ServerOn(folder.Path()));
        ASSERT_THAT(waiting.AwaitLine(""), HasSubstr("waiting for the server that uses " + folder.Path()));
        if (holder == kListens) {
            ASSERT_EQ(write(held, "[fd77::1]:9101\n", 15), 15);
            EXPECT_EQ(waiting.AwaitExit(), 1);
            EXPECT_THAT(waiting.Output(), HasSubstr("and listens on [fd77::1]:9101"));
            close(held);
            continue;
        }
        if (holder == kFailsToStart) fs::remove(heldFile);
        close(held);
        // Where a third server looks for it.
        const std::string address = waiting.AwaitLine("listening on ");
        EXPECT_EQ(Contents(heldFile), address.substr(0, address.find(',')) + "\n");
        EXPECT_EQ(waiting.Terminate(), 0);
    }
}

std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

/// The port of the game, once the server says that it listens: "host:port, game port port".
int GamePort(ChildProcess& server) {
    const std::string ports = server.AwaitLine("listening on ");
    return std::stoi(ports.substr(ports.rfind(' ') + 1));
}

// As where /home is a link to /var/home: the way to the folder is the user's to choose. What a start before
// this one left there, even the empty file of one that failed, is taken up again.
TEST(DataFolderTest, AServerPlaysOnAFolderReachedThroughALinkAndKeepsItsAccounts) {
    const TemporaryFolder top;
    const fs::path real = fs::path(top.Path()) / "real";
    const fs::path link = fs::path(top.Path()) / "link";
    const fs::path folderLink = fs::path(top.Path()) / "folder";
    fs::create_directories(real / "itself");
    fs::create_directory_symlink(real, link);
    fs::create_directory_symlink(real / "itself", folderLink);
    struct Way {
        const char* name;
        std::vector<std::string> environment;
        std::vector<std::string> dataDir;
        fs::path folder;
    };
    const Way ways[] = {
        {"a folder in a linked folder", {}, {"--data-dir", link / "under"}, real / "under"},
        {"a folder that is a link", {}, {"--data-dir", folderLink}, real / "itself"},
        {"a home through a link",
         {"env", "-u", "XDG_DATA_HOME", "HOME=" + (link / "home").string()},
         {},
         real / "home/.local/share/tilebang"},
        {"a data home through a link",
         {"env", "XDG_DATA_HOME=" + (link / "data").string()},
         {},
         real / "data/tilebang"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::vector<std::string> command = way.environment;
        for (const char* word : {TILEBANG_SERVER_BINARY, "--http-port", "0", "--game-port", "0"})
            command.emplace_back(word);
        command.insert(command.end(), way.dataDir.begin(), way.dataDir.end());
        fs::create_directories(way.folder);
        std::ofstream(way.folder / "accounts.sqlite");
        std::ofstream(way.folder / "server.lock");

        std::string token;
        {
            ChildProcess first(command);
            WirePlayer player(GamePort(first));
            player.SignUp("Ann");
            token = player.Token();
            EXPECT_EQ(first.Terminate(), 0);
        }
        ChildProcess second(command);
        EXPECT_EQ(WirePlayer(GamePort(second)).LogIn(token).roleinfo().playername(), "Ann");
        EXPECT_EQ(second.Terminate(), 0);
        EXPECT_GT(fs::file_size(way.folder / "accounts.sqlite"), 0);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(folderLink));
}

// Through a link or another name, say to another folder's database, or into a pipe, the server would write
// what is not its own. It says why in one line, and leaves the folder as it was.
TEST(DataFolderTest, AServerStartsOnlyOnPlainFilesOfItsOwnAndLeavesTheRestAlone) {
    enum Kind { kLinkToFile, kLinkToNothing, kFolder, kPipe, kHardLink, kKinds };
    const char* const kindNames[] = {"a link to a file", "a link to nothing", "a folder", "a pipe",
                                     "a second name of a file"};
    const char* const whys[] = {" is a link", " is a link", " is a folder", " is a pipe",
                                " has another name"};
    constexpr auto kMode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    const std::string kept = "three accounts\n";
    struct Case {
        std::string file;
        Kind kind;
        TemporaryFolder outside;
        TemporaryFolder folder;
        std::optional<ChildProcess> server;
        fs::path Target() const { return fs::path(outside.Path()) / "target"; }
        fs::path Path() const { return fs::path(folder.Path()) / file; }
    };
    std::deque<Case> cases;
    for (const char* file : {"server.lock", "accounts.sqlite", "accounts.sqlite-wal", "accounts.sqlite-shm",
                             "accounts.sqlite-journal"})
        for (int kind = 0; kind < kKinds; ++kind) {
            Case& made = cases.emplace_back(file, static_cast<Kind>(kind));
            if (kind == kLinkToFile || kind == kHardLink) {
                std::ofstream(made.Target()) << kept;
                fs::permissions(made.Target(), kMode);
            }
            if (kind == kLinkToFile || kind == kLinkToNothing) fs::create_symlink(made.Target(), made.Path());
            if (kind == kHardLink) fs::create_hard_link(made.Target(), made.Path());
            if (kind == kFolder) fs::create_directory(made.Path());
            if (kind == kPipe) {
                ASSERT_EQ(mkfifo(made.Path().c_str(), 0600), 0);
            }
        }
    // All at once, so that servers held up by a pipe fail the test together, not one after another.
    for (Case& each : cases) each.server.emplace(ServerOn(each.folder.Path()));
    try {
        AwaitTruth("every server to say why it stops", [&] {
            return std::ranges::all_of(cases, [](const Case& each) {
                return each.server->Output().find('\n') != std::string::npos;
            });
        });
    } catch (const std::runtime_error&) {
        // Those that said nothing fail below, each by its name.
    }

    for (Case& each : cases) {
        SCOPED_TRACE(each.file + " as " + kindNames[each.kind]);
        const std::string said = each.server->Output();
        EXPECT_THAT(said, HasSubstr(each.Path().string() + whys[each.kind]));
        // One that took the file would listen, and not end.
        if (said.find('\n') != std::string::npos && said.find("listening on") == std::string::npos) {
            EXPECT_EQ(each.server->AwaitExit(), 1);
            EXPECT_EQ(each.server->Output().find('\n'), each.server->Output().size() - 1)
                << each.server->Output();
        }
        if (each.kind == kLinkToFile || each.kind == kHardLink) {
            EXPECT_EQ(Contents(each.Target()), kept);
            EXPECT_EQ(fs::status(each.Target()).permissions(), kMode);
        } else {
            EXPECT_FALSE(fs::exists(each.Target()));
        }
        EXPECT_THAT(Entries(each.folder.Path()), ElementsAre(each.file));
        const fs::file_type type = each.kind == kFolder     ? fs::file_type::directory
                                   : each.kind == kPipe     ? fs::file_type::fifo
                                   : each.kind == kHardLink ? fs::file_type::regular
                                                            : fs::file_type::symlink;
        EXPECT_EQ(fs::symlink_status(each.Path()).type(), type);
    }
}

// One that cannot listen takes away what it made there, and only that.
TEST(DataFolderTest, AServerThatFailsToStartLeavesTheFolderAsItFoundIt) {
    const RefusingPort taken;
    const std::string port = taken.Address().substr(taken.Address().rfind(':') + 1);
    for (const bool startedBefore : {false, true}) {
        SCOPED_TRACE(startedBefore ? "a folder of an earlier start" : "a new folder");
        const TemporaryFolder folder;
        if (startedBefore) {
            ServerProcess earlier(folder.Path());
            WirePlayer(earlier.port).SignUp("Ann");
            ASSERT_EQ(earlier.program.Terminate(), 0);
        }
        const std::vector<std::string> before = Entries(folder.Path());
        const std::string accounts = Contents(folder.Path() + "/accounts.sqlite");

        ChildProcess failing(
            {TILEBANG_SERVER_BINARY, "--http-port", "0", "--game-port", port, "--data-dir", folder.Path()});
        EXPECT_EQ(failing.AwaitExit(), 1);
        EXPECT_THAT(failing.Output(), Not(HasSubstr("listening on")));
        EXPECT_EQ(Entries(folder.Path()), before);
        EXPECT_TRUE(Contents(folder.Path() + "/accounts.sqlite") == accounts) << "the accounts changed";
    }
}

// The files are checked as the server takes the folder; one swapped for a link after that is not followed
// either, though a link leads to the folder.
TEST(DataFolderTest, ADatabaseSwappedForALinkSinceIsNotFollowed) {
    const TemporaryFolder top;
    const fs::path real = fs::path(top.Path()) / "real";
    const fs::path link = fs::path(top.Path()) / "link";
    const fs::path elsewhere = fs::path(top.Path()) / "elsewhere.sqlite";
    fs::create_directory(real);
    fs::create_directory_symlink(real, link);
    const server::DataFolder data(link, false);
    server::Database{data.AccountsFile()}.Run("CREATE TABLE kept (x)");

    fs::rename(real / "accounts.sqlite", elsewhere);
    fs::create_symlink(elsewhere, real / "accounts.sqlite");
    EXPECT_THROW(server::Database{data.AccountsFile()}, server::DatabaseError);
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
