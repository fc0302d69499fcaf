/*
 * Checks what is read from the system's tables of file locks and TCP sockets, and how IP addresses
 * are parsed and classified. The table readers are first given fixed text, where single fields
 * differ from a match. One test then compares the same lookups with the live system, by taking a
 * lock and opening a listener in this process. The order of its steps matters, since each lookup
 * is made both before and after the state it should report.
 */
#include <fstream>

#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/platform/listening_sockets.h"
#include "engine/platform/lock_holder.h"
#include "engine/platform/own_addresses.h"
#include "support/temporary_folder.h"

namespace engine {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// For texts that must parse: value() throws on one that does not, which fails the test.
IpAddress Ip(const char* text) {
    return IpAddress::Parse(text).value();
}

TEST(LockHolderTest, OnlyTheHolderOfThatVeryFileIsNamed) {
    // Written fe:01:131075 in the table. 0xfe is 254, so a reader that took the device's numbers
    // as decimal would wrongly accept the row with 254.
    const FileIdentity file{.major = 0xfe, .minor = 0x01, .inode = 131075};
    const struct {
        const char* locks;
        // Empty when no process can be named, whether the lock is another's, malformed or held by
        // an unseen process.
        std::optional<int> holder;
    } cases[] = {
        {"1: FLOCK  ADVISORY  WRITE 1234 fe:01:131075 0 EOF\n", 1234},
        // Each word counts: the device's numbers are hexadecimal, and the inode is whole.
        {"1: FLOCK  ADVISORY  WRITE 1234 fe:02:131075 0 EOF\n", std::nullopt},
        {"1: FLOCK  ADVISORY  WRITE 1234 00:fe01:131075 0 EOF\n", std::nullopt},
        {"1: FLOCK  ADVISORY  WRITE 1234 254:01:131075 0 EOF\n", std::nullopt},
        {"1: FLOCK  ADVISORY  WRITE 1234 fe:01:1310755 0 EOF\n", std::nullopt},
        {"1: FLOCK  ADVISORY  WRITE 1234 fe:01:13107 0 EOF\n", std::nullopt},
        // A waiter, a record lock of another kind, and one past other files' locks.
        {"1: FLOCK  ADVISORY  WRITE 77 08:02:131075 0 EOF\n"
         "1: -> FLOCK  ADVISORY  WRITE 1235 fe:01:131075 0 EOF\n",
         std::nullopt},
        {"1: POSIX  ADVISORY  WRITE 1234 fe:01:131075 0 EOF\n", std::nullopt},
        {"1: POSIX  ADVISORY  WRITE 99 fe:01:9 0 EOF\n2: FLOCK  ADVISORY  WRITE 1234 fe:01:131075 0 EOF",
         1234},
        // A holder that cannot be seen from here, and lines cut short.
        {"1: FLOCK  ADVISORY  WRITE -1 fe:01:131075 0 EOF\n", std::nullopt},
        {"1: FLOCK  ADVISORY  WRITE 0 fe:01:131075 0 EOF\n", std::nullopt},
        {"1: FLOCK  ADVISORY  WRITE 1234\n", std::nullopt},
        {"1: FLOCK  ADVISORY  WRITE 12x4 fe:01:131075 0 EOF\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [locks, holder] : cases) {
        // Prints the row, as the cases share this one line.
        EXPECT_EQ(FlockHolderIn(locks, file), holder) << locks;
    }
}

TEST(ListeningSocketsTest, OnlyTheProcesssListeningSocketsAreRead) {
    // As a little-endian machine writes them.
    if (htonl(1) == 1) GTEST_SKIP() << "the rows are written as a little-endian machine writes them";
    // Each address is a 32-bit word in hexadecimal with its bytes reversed: 0100007F is 127.0.0.1.
    // The port is not reversed: 2329 is 9001. State 0A is listening and 01 an established
    // connection. Row 4 belongs to the process but has a G among its digits, and row 5 ends before
    // its inode, so both are passed over, as is the heading.
    constexpr std::string_view kTable =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        "   0: 0100007F:2329 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 501 1\n"
        "   1: 00000000:2329 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 502 1\n"
        "   2: 0100007F:2329 0100007F:9C40 01 00000000:00000000 00:00000000 00000000     0        0 503 1\n"
        "   3: 0100007F:2329 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 504 1\n"
        "   4: 0100007G:2329 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 505 1\n"
        "   5: 0100007F:2329 00000000:0000 0A 00000000:00000000\n";
    // 501 and 502 are the process's; 503 connects rather than listens, 504 is another's.
    EXPECT_THAT(ListeningSocketsIn(kTable, false, {501, 502, 503, 505}),
                ElementsAre(ListeningSocket{Ip("127.0.0.1"), 9001}, ListeningSocket{Ip("0.0.0.0"), 9001}));
    // An IPv6 address is four such words, each reversed by itself, so the last word 01000000 ends
    // the address in 1 and gives ::1. Port 0050 is 80.
    constexpr std::string_view kTable6 =
        "   0: 00000000000000000000000001000000:2329 00000000000000000000000000000000:0000 0A "
        "00000000:00000000 "
        "00:00000000 00000000     0        0 601 1\n"
        "   1: 00000000000000000000000000000000:0050 00000000000000000000000000000000:0000 0A "
        "00000000:00000000 "
        "00:00000000 00000000     0        0 602 1\n";
    EXPECT_THAT(ListeningSocketsIn(kTable6, true, {601, 602}),
                ElementsAre(ListeningSocket{Ip("::1"), 9001}, ListeningSocket{Ip("::"), 80}));
}

/// A file that this process holds, and a socket on which it listens.
TEST(SystemTablesTest, ThisProcessIsFoundHoldingItsLockAndListening) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() + "/held";
    std::ofstream(path) << "";
    // Reading rights are enough, since flock does not ask for write access.
    const int held = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const auto identity = FileIdentity::Of(held);
    ASSERT_TRUE(identity);
    // Asked before the lock is taken, so that the answer below can only come from the flock call.
    EXPECT_EQ(FlockHolder(*identity), std::nullopt);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_EQ(FlockHolder(*identity), getpid());
    // Another file of the same folder is not held.
    std::ofstream(path + "2") << "";
    const int other = open((path + "2").c_str(), O_RDONLY | O_CLOEXEC);
    // Both files are on one device, so the inode alone tells them apart.
    EXPECT_EQ(FlockHolder(FileIdentity::Of(other).value()), std::nullopt);
    close(other);
    close(held);

    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system choose a free one, and getsockname then reads back which it was.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    const ListeningSocket bound{Ip("127.0.0.1"), ntohs(address.sin_port)};
    // A bound socket has its port but takes no connections until listen, so it must not be listed
    // yet.
    EXPECT_THAT(ListeningSocketsOf(getpid()).value(), Not(Contains(bound))) << "bound, but not yet listening";
    ASSERT_EQ(listen(listener, 1), 0);
    EXPECT_THAT(ListeningSocketsOf(getpid()).value(), Contains(bound));
    close(listener);

    EXPECT_TRUE(IsOwnAddress(Ip("127.3.2.1")));
    EXPECT_TRUE(IsOwnAddress(Ip("::1")));
    // The wildcard stands for all local addresses when binding, but is not itself one of them.
    EXPECT_FALSE(IsOwnAddress(Ip("0.0.0.0")));
    EXPECT_FALSE(IsOwnAddress(Ip("192.0.2.200"))) << "an address of the documentation's, of nobody";
}

TEST(IpAddressTest, AddressesAreReadWholeAndWrittenShort) {
    // Brackets are accepted around an IPv6 address and written again before a port. An IPv4
    // address mapped into IPv6 keeps its IPv6 form.
    EXPECT_EQ(Ip("[::ffff:1.2.3.4]").WithPort(9), "[::ffff:1.2.3.4]:9");
    EXPECT_EQ(Ip("0:0::1").Text(), "::1");
    EXPECT_TRUE(Ip("127.255.0.1").IsLoopback());
    EXPECT_FALSE(Ip("128.0.0.1").IsLoopback());
    EXPECT_FALSE(Ip("::2").IsLoopback());
    EXPECT_TRUE(Ip("::").IsAny());
    EXPECT_FALSE(Ip("0.0.0.1").IsAny());
    // Near misses that a lenient parser might take by stopping early: a trailing dot, a host name
    // that starts like an address, an open bracket, a zone and a prefix length.
    for (const char* wrong :
         {"", "1.2.3", "1.2.3.4.", "127.0.0.1.invalid", "[::1", "fe80::1%lo", "::1/128"}) {
        EXPECT_EQ(IpAddress::Parse(wrong), std::nullopt) << wrong;
    }
}

}  // namespace
}  // namespace engine
