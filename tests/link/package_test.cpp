/*
 * Compares frames and written values byte for byte with what they should be, then reads the values
 * back through a package, so that writer and reader are held to the same layout. A last test looks
 * at the conversation that a UDP link sets up on connecting.
 */
#include "link/package.h"

#include <gmock/gmock.h>

#include "link/buf_writer.h"
#include "link/kel_udp_net.h"

namespace {

using namespace std::string_literals;

TEST(PackageTest, LengthOfAnOutgoingFrameCountsTheWholeFrame) {
    // Four length bytes and two command bytes make 6 for an empty body; the six-byte body below
    // makes 12, 0x0c.
    EXPECT_EQ(Package::BuildSendPackage(protoPB::Ping, ""), "\x06\0\0\0\xc8\0"s);
    EXPECT_EQ(Package::BuildSendPackage(protoPB::ReqOperate, "\x08\x0b\x1a\x02\x08\x25"),
              "\x0c\0\0\0\x0a\0\x08\x0b\x1a\x02\x08\x25"s);
}

TEST(PackageTest, ReadsWhatTheWriterWroteAndNoFurther) {
    std::string bytes(10, '\0');
    BufWriter writer(bytes);
    EXPECT_TRUE(writer.Write(-2));
    EXPECT_TRUE(writer.Write(12.5f));
    // Only two of the ten bytes are left, and the refused write uses neither: 200 lands right
    // after the float.
    EXPECT_FALSE(writer.Write(1));
    EXPECT_TRUE(writer.Write(std::uint8_t{200}));
    EXPECT_EQ(Package::DbgByteString(bytes), "254,255,255,255,0,0,72,65,200,0,");

    Package package(protoPB::Debug, bytes + "\x01" + Package::StringToByte("hi") + "\x05" + "ab");
    EXPECT_EQ(package.ReadInt32(), -2);
    EXPECT_EQ(package.ReadFloat(), 12.5f);
    EXPECT_EQ(package.ReadByte(), 200);
    // The unwritten tenth byte, 0, and the added 1, low byte first: 0x0100.
    EXPECT_EQ(package.ReadInt16(), 256);
    EXPECT_EQ(package.ReadString(), "hi");
    EXPECT_EQ(package.GetReadIndex(), 14);
    // The length says 5, but two bytes follow.
    EXPECT_THROW(package.ReadString(), std::out_of_range);

    // 258 is 0x102; one length byte keeps the 2, and the text is cut to match.
    EXPECT_EQ(Package::StringToByte(std::string(258, 'a')),
              "\x02"
              "aa");
}

TEST(KelUdpNetTest, SetsUpAFastConversation) {
    KelUdpNet link;
    link.Connect("127.0.0.1", 9);
    ASSERT_NE(link.Protocol(), nullptr);
    EXPECT_THAT(link.Protocol()->Conversation(), testing::AllOf(testing::Ge(1U), testing::Lt(2147483647U)));
    EXPECT_TRUE(link.Protocol()->Options().noDelay);
}

}  // namespace
