/*
 * Checks accounts from the name a player registers to the file that keeps them, and how the server
 * holds up when many peers connect. The AccountsTest cases talk to the fixture's server, whose
 * time they can advance. The ServerProcessTest cases run the server as a process of its own, to
 * kill it, limit it or count its output. The DataFolderTest cases look at the permissions and the
 * bytes of the files, with a server polled in the test's own thread or with the real program.
 */
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/resource.h>

#include "server/raw_peer.h"
#include "server/server_process.h"
#include "server/store/database.h"
#include "server/wire_test.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using AccountsTest = WireTest;

// Sends the request without waiting for an answer. Whether it had any effect shows in what the
// player can afford afterwards.
void AskForGems(WirePlayer& player) {
    protoPB::DebugRequest request;
    request.set_cmd("addgem");
    player.Send(protoPB::Debug, request);
}

TEST_F(AccountsTest, NamesAreTwoToEightUtf16UnitsOfVisibleTextWithoutControls) {
    // Length counts UTF-16 units, not characters: one emoji outside the basic plane is two units
    // and passes alone, while four of them and a letter make nine and fail.
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"a", false},
        {"ab", true},
        {"一二三四五六七八", true},
        {"123456789", false},
        {"😀", true},
        {"😀😀😀😀a", false},
        {"');--", true},
        {"a\tb", false},
        {"ab\x7F", false},
        {"\xC2\x85名字", false},
        {"名\xE5\x90", false},
        // Something must show, however much white space or filler goes with it.
        {"  ", false},
        {"\u3000\u3000", false},
        {"\u00A0\u2003\u3164", false},
        {"\u2800\u2800", false},
        {" a ", true},
        {"\u3000名字", true},
        {"Ann\u00A0B", true},
        // Invisible format and direction controls, which would hide or turn the text after the name.
        {"\u200B\u200B", false},
        {"a\u200Db", false},
        {"ab\u202E", false},
        {"\u2066ab\u2069", false},
        {"\uFEFFab", false},
        {"ab\u061C", false},
        {"a\u2028b", false},
        {"a\u2029b", false},
        {"ab\uFFF9", false},
        // Marks, which go with what draws, and fillers, which Unicode says to show as nothing.
        {"Jose\u0301", true},
        {"Zoë", true},
        {"\u0301\u0301\u0301", false},
        {"\u0903\u0903", false},
        {"\u20DD\u20DD", false},
        {"\u3164\u0301\u3164", false},
        {"a\u3164b", false},
        {"\u17B4\u17B5", false},
        {"a\u17B4", false},
        {"\u2764\u2764", true},
        // A joiner or selector that belongs to what draws before it, as honest names in many scripts and
        // emoji keyboards have them; anywhere else it hides, or joins nothing.
        {"\u0645\u06CC\u200C\u0631\u0648", true},
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", true},
        {"\U0001F3F3\uFE0F\u200D\U0001F308", true},
        {"\U0001F469\U0001F3FD\u200D\U0001F4BB", true},
        {"\u2764\uFE0F", true},
        {"1\uFE0F\u20E3", true},
        {"\u0915\u094D\u200D\u0937", true},
        {"\u0915\u094D\u200C\u0937", true},
        {"\u0DC1\u0DCA\u200D\u0DBB\u0DD3", true},
        {"\u845B\U000E0100\u57CE", true},
        {"\u200D\u200C", false},
        {"\uFE0F\uFE0F", false},
        {"\u200D\U0001F600\U0001F600", false},
        {"\U0001F600 \u200D\U0001F600", false},
        {"\U0001F600 \uFE0F", false},
        {"\U0001F600\u200D", false},
        {"\u0915\u094D\u200D", false},
        {" \u094D\u200D\u0915", false},
        {"\U0001F600\u200D\u200D\U0001F600", false},
        {"\U0001F600\u200D a", false},
        {"\U0001F600\u200Da", false},
        {"\u0645\u200C1", false},
        {"An\u200Cn", false},
        {"\u0416\u200C\u0416", false},
        {"\u2764\uFE0F\uFE0F", false},
        {"a\u0301\uFE0F", false},
        {"\U0001F600\u200D\u0301", false},
        // Tags draw nothing unless a font knows their flag, and no flag of tags fits in a name.
        {"\U000E0067\U000E0062\U000E007F", false},
        {"\U0001F3F4\U000E0067\U000E007F", false},
        // Format characters beyond the usual ones.
        {"a\U0001D173", false},
        {"a\U00013430", false},
        {"a\U0001BCA0", false},
        // What no two fonts draw alike: private use, noncharacters and the unassigned.
        {"\uE000\uE001", false},
        {"ab\uE000", false},
        {"ab\U000F0000", false},
        {"ab\uFDD0", false},
        {"ab\uFFFF", false},
        {"a\U0010FFFE", false},
        {"ab\u0378", false},
    };
    // One link registers every name in turn, so a refusal must not end the link or spoil the next
    // attempt.
    WirePlayer player(server);
    for (const auto& [name, valid] : cases) {
        // A step lets a link send only so many frames.
        server.Advance(std::chrono::milliseconds(1));
        const auto answer = player.Register(name);
        EXPECT_EQ(answer.error(), valid ? protoPB::SE_NoneErr : protoPB::SE_RegisterFailed) << name;
        // Logging in with the cookie from the answer shows that a refused name left no account to
        // enter, and that an accepted one is kept unchanged: " a " comes back with both of its
        // spaces.
        const auto login = player.LogIn(answer.cookie());
        EXPECT_EQ(login.state(), valid) << name;
        EXPECT_EQ(login.roleinfo().playername(), valid ? name : "");
    }
}

TEST_F(AccountsTest, TokensAreNotOnDisk) {
    WirePlayer player(server);
    player.SignUp("Findable");
    std::ostringstream stored;
    for (const auto& file : std::filesystem::directory_iterator(server.DataDir())) {
        stored << std::ifstream(file.path()).rdbuf();
    }
    // The name must be found first. Without that, the check for the token would also pass if
    // nothing had been written yet.
    EXPECT_THAT(stored.str(), HasSubstr("Findable"));
    EXPECT_THAT(stored.str(), Not(HasSubstr(player.Token())));
}

TEST_F(AccountsTest, NewPlayerCanAffordOneMoreCharacterAndGetsNoDebugGems) {
    WirePlayer& player = NewPlayer();
    // Asked for before any purchase, so the refusals for lack of money and the 10 gems left below
    // show that the request gave nothing.
    AskForGems(player);
    EXPECT_EQ(player.Unlock(protoPB::RTHuman, false).err(), protoPB::SE_UnKownError);
    // A number outside the known characters, as a client could send it, gets an error reply like
    // any other refusal.
    EXPECT_EQ(player.Unlock(static_cast<protoPB::ERoleType>(77), false).err(), protoPB::SE_UnKownError);
    EXPECT_EQ(player.Unlock(protoPB::RTOldMan, true).err(), protoPB::SE_MoneyNotEnough);
    EXPECT_THAT(player.Unlock(protoPB::RTChGirl, false),
                Reads("Err: SE_NoneErr LockRoleType: RTChGirl CurGem: 10"));
    EXPECT_EQ(player.Unlock(protoPB::RTOldMan, false).err(), protoPB::SE_MoneyNotEnough);
}

TEST_F(AccountsTest, SecondLoginClosesTheFirstAndFreesItsSeat) {
    WirePlayer& first = NewPlayer();
    first.Create(protoPB::GTMelee);
    WirePlayer second(server);
    EXPECT_TRUE(second.LogIn(first.Token()).state());
    first.AwaitClose();
    // The first player sat alone in the room, so freeing the seat also takes the room off the
    // list.
    EXPECT_EQ(second.EnterLobby().roomlist_size(), 0);

    WirePlayer third(server);
    // The same token works again after each login, and each time the link that used it before is
    // closed.
    third.LogIn(first.Token());
    second.AwaitClose();
}

TEST_F(AccountsTest, GameCenterBindingIsRefused) {
    WirePlayer& player = NewPlayer();
    player.Send({protoPB::BindGameCenter});
    EXPECT_EQ(player.Await<protoPB::BindGameCenterRes>(protoPB::BindGameCenter).err(),
              protoPB::SE_UnKownError);
}

TEST(ServerProcessTest, WhatAReplyConfirmedSurvivesAKill) {
    const TemporaryFolder folder;
    // Several levels that do not exist, so the server has to create the whole path before it can
    // store anything.
    const std::string dataDir = folder.Path() + "/not/yet/there";
    std::string token;
    {
        // The inner scope ends this process before the second one opens the same folder. Nothing
        // waits between the last reply and the end, so whatever a reply confirmed must already be
        // stored.
        const ServerProcess process(dataDir, {"--allow-debug"});
        WirePlayer player(process.port);
        player.SignUp("Ann");
        token = player.Token();
        AskForGems(player);
        EXPECT_EQ(player.Unlock(protoPB::RTNinjia, true).err(), protoPB::SE_NoneErr);
    }
    // Started without --allow-debug: the gems must come from the stored account, not from a new
    // request.
    const ServerProcess process(dataDir);
    EXPECT_THAT(WirePlayer(process.port).LogIn(token).roleinfo(),
                Reads(R"(Gold: 300 Gem: 70 RoleTypes: "\001\005" PlayerName: "Ann")"));
}

TEST(ServerProcessTest, NamesThatAreNotUtf8AddOnlyThePeersShareOfLines) {
    const TemporaryFolder folder;
    const ServerProcess process(folder.Path());
    constexpr int kPeers = 30;
    for (int i = 0; i < kPeers; ++i) {
        WirePlayer peer(process.port);
        for (int frame = 0; frame < 3; ++frame) peer.Send({protoPB::ReqRegister, "\x0A\x02\xFF\xFE"});
        // Waits until the server has closed the link, so that the peers come one after another and
        // the server has dealt with each before the output is read.
        peer.AwaitClose();
    }
    // A line for each frame would be three for each peer; their share is a few lines a second.
    const std::string output = process.program.Output();
    // The bound is 30 * 3 / 2 = 45 lines, half of the 90 that one line for each frame would make.
    EXPECT_LT(std::count(output.begin(), output.end(), '\n'), kPeers * 3 / 2) << output;
}

TEST(ServerProcessTest, TakesAllTheDescriptorsThatItMayForPeers) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlimit given = limit;
    constexpr rlim_t kFew = 64;
    // The test opens 128 links and a newcomer's, and the server holds as many at its end; a hard
    // limit under 256 would leave too little room for that.
    if (limit.rlim_max < 4 * kFew) GTEST_SKIP() << "the hard limit is too low to show it";
    // Lowers the soft limit alone. The process started below inherits it, and can raise it again
    // because the hard limit stays as it was.
    limit.rlim_cur = kFew;
    setrlimit(RLIMIT_NOFILE, &limit);
    const TemporaryFolder folder;
    const ServerProcess process(folder.Path());
    // Restored once the server runs, as the test itself needs more than 64 descriptors for its own
    // ends of the links.
    setrlimit(RLIMIT_NOFILE, &given);

    const std::string versionCheck = server::EncodeFrame({protoPB::CheckVersion}, server::Sender::Client);
    // A deque adds at its end without moving the elements it has, so RawPeer need not be movable.
    // Keeping the peers here also keeps their links open while the newcomer tries.
    std::deque<RawPeer> strangers;
    for (rlim_t i = 0; i < 2 * kFew; ++i) {
        const std::string from = "127.0.1." + std::to_string(1 + i / 8);
        strangers.emplace_back(process.port, from).Send(versionCheck);
    }
    // Answered, where a server held to the few that it was given would leave the newcomer waiting.
    RawPeer newcomer(process.port, "127.0.2.1");
    newcomer.Send(versionCheck);
    // The condition does the work and the body is empty. It stops at the first bytes or when the
    // link closes, and gives up after 200 rounds of 50 ms, about 10 s.
    for (int wait = 0;
         wait < 200 && newcomer.Received().empty() && !newcomer.IsClosed(std::chrono::milliseconds(50));
         ++wait) {
    }
    EXPECT_THAT(newcomer.Received(), Not(testing::IsEmpty()));
}

TEST(ServerProcessTest, StrangersFromManyAddressesLeaveRoomForANewcomer) {
    constexpr int kAddresses = 160;
    constexpr int kEach = 8;
    const AllDescriptors descriptors;
    // 160 addresses with 8 links each make 1280 links, far beyond a common soft limit, so the test
    // is skipped where the process may not have enough descriptors.
    if (descriptors.Most() < 4096) GTEST_SKIP() << "the hard limit is too low to show it";
    const TemporaryFolder folder;
    const ServerProcess process(folder.Path());

    const std::string versionCheck = server::EncodeFrame({protoPB::CheckVersion}, server::Sender::Client);
    std::deque<RawPeer> strangers;
    for (int i = 0; i < kAddresses * kEach; ++i) {
        // i / kEach numbers the address, and the 200 keeps the last part within a byte: i = 1279
        // gives address 159, which is 127.0.3.160.
        const std::string from =
            "127.0." + std::to_string(3 + i / kEach / 200) + "." + std::to_string(1 + i / kEach % 200);
        strangers.emplace_back(process.port, from).Send(versionCheck);
    }
    int answered = 0;
    // Answers are collected after all strangers have connected, so that the links build up
    // together instead of being served one by one.
    for (RawPeer& stranger : strangers) {
        for (int wait = 0;
             wait < 200 && stranger.Received().empty() && !stranger.IsClosed(std::chrono::milliseconds(50));
             ++wait) {
        }
        answered += stranger.Received().empty() ? 0 : 1;
    }
    EXPECT_EQ(answered, kAddresses * kEach);
    // The server runs by itself in its own process, so there is nothing to poll while waiting. The
    // offset gives the newcomer an address apart from the plain local one.
    WirePlayer newcomer(
        process.port, [] {}, WirePlayer::kLocalHost + 0x0900);
    EXPECT_EQ(newcomer.SignUp("Newcomer").playername(), "Newcomer");
}

TEST(DataFolderTest, TheAccountsAreForTheirOwnerAlone) {
    namespace fs = std::filesystem;
    using enum fs::perms;
    // Drops the file type and leaves the permission bits, which must then match exactly: one bit
    // too many fails as well as one too few.
    const auto mode = [](const fs::path& path) { return fs::status(path).permissions() & mask; };
    const fs::perms loose = owner_all | group_read | group_exec | others_read | others_exec;
    struct Case {
        std::string folder;
        bool exists;
        bool own;
        fs::perms modeAfter;
    };
    // An existing folder is tightened just when the options call it the server's own, while a
    // folder that the server creates is private either way.
    const Case cases[] = {
        {"new/sub", false, false, owner_all},  // With the folder above it.
        {"theirs", true, false, loose},        // Maybe a home, which is not the server's to change.
        {"own", true, true, owner_all},
    };
    const TemporaryFolder root;
    for (const auto& [name, exists, own, modeAfter] : cases) {
        const fs::path folder = fs::path(root.Path()) / name;
        const fs::path database = folder / "accounts.sqlite";
        if (exists) {
            fs::create_directories(folder);
            // Set after creation, because the umask would otherwise decide which bits the new
            // folder gets.
            fs::permissions(folder, loose);
            std::ofstream(database).close();
            // The database starts out readable by all. The server must close it to others even in
            // a folder whose own mode it leaves alone.
            fs::permissions(database, owner_read | owner_write | group_read | others_read);
        }
        server::Options options = LoopbackOptions(folder);
        options.ownDataDir = own;
        server::Server server(options);
        // Server and player share this thread, so the player polls the server while it waits.
        // Signing up writes an account, which brings about the side files that are checked below.
        WirePlayer(server.GamePort(), [&] { server.Poll(); }).SignUp("Ann");

        EXPECT_EQ(mode(folder), modeAfter) << name;
        // For "new/sub" this is a folder that the server made on the way; for the other two it is
        // the temporary root, which must stay private.
        EXPECT_EQ(mode(folder.parent_path()), owner_all) << name;
        // The write-ahead log and its index belong to the database and can hold the same accounts,
        // so they need the same mode.
        for (const char* file : {"", "-wal", "-shm"})
            EXPECT_EQ(mode(database.string() + file), owner_read | owner_write) << name << file;
    }
}

TEST(DataFolderTest, AFileWithTablesOfAnotherProgramStopsTheServerAndKeepsItsBytes) {
    namespace fs = std::filesystem;
    const auto bytesOf = [](const fs::path& file) {
        std::ostringstream bytes;
        bytes << std::ifstream(file, std::ios::binary).rdbuf();
        return bytes.str();
    };
    // The second schema has a table called accounts with other columns, so a matching table name
    // is not enough to take the file for the server's.
    for (const char* schema : {"CREATE TABLE songs (title TEXT)",
                               "CREATE TABLE accounts (id INTEGER PRIMARY KEY, email TEXT NOT NULL)"}) {
        const TemporaryFolder folder;
        const fs::path database = fs::path(folder.Path()) / "accounts.sqlite";
        // The temporary Database is destroyed at the end of this statement, so the file is closed
        // before its bytes are read for comparison.
        server::Database(database).Run(schema);
        const std::string before = bytesOf(database);

        ChildProcess program(
            {TILEBANG_SERVER_BINARY, "--http-port", "0", "--game-port", "0", "--data-dir", folder.Path()});
        // Its ports are named once it serves, which it must never come to.
        ASSERT_THROW(program.AwaitLine("listening on "), std::runtime_error)
            << "the server started on a file with another program's tables: " << schema;
        // AwaitLine may also throw for other reasons, so the exit code and the message are checked
        // to show that the program refused the file and stopped by itself.
        EXPECT_NE(program.AwaitExit(), 0) << schema;
        EXPECT_THAT(program.Output(),
                    HasSubstr(database.string() + ": holds tables that are not the server's"));
        EXPECT_EQ(bytesOf(database), before) << schema;
        // The server must not leave a log, a side file or a database of its own next to the
        // foreign one.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1) << "only the file was there";
    }
}

}  // namespace
