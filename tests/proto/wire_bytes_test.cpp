/*
 * Pins the bytes in which the protobuf messages travel, and tests how Decode and EnumName treat
 * broken bytes and unlisted values. Each schema case is written as protobuf text, serialized by
 * Wire and turned by Hex into a string that is legible in a failure. A mismatch means that a field
 * number, a type or an enum value has changed, so a peer with the former schema would misread the
 * message.
 */
#include <string>

#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>

#include "proto/decode.h"

namespace {

std::string Hex(const std::string& bytes) {
    std::string hex;
    // unsigned char keeps bytes from 80 up positive where char is signed; FF would otherwise give
    // a negative index into the digits. The byte 37 gives 37 / 16 = 2 and 37 % 16 = 5, written 25.
    for (const unsigned char byte : bytes) {
        if (!hex.empty()) hex += ' ';
        hex += "0123456789ABCDEF"[byte / 16];
        hex += "0123456789ABCDEF"[byte % 16];
    }
    return hex;
}

template <class Message>
std::string Wire(const std::string& text) {
    Message message;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return Hex(message.SerializeAsString());
}

TEST(SchemaTest, MessagesKeepTheirWireBytes) {
    using namespace protoPB;
    // A tag is the field number times 8 plus the wire type: 10 63 is field 2 as a varint, with the
    // value 99. Varints carry seven bits a byte, the low ones first, so 180 is B4 01, and -1 fills
    // ten bytes. From field 16 on the tag takes two bytes, as in 80 01. The map cases hold a
    // single entry, since protobuf promises no order among several.
    const std::pair<std::string, std::string> cases[] = {
        // Success is 99.
        {Wire<ResponseRegister>("Error: SE_NoneErr"), "10 63"},
        {Wire<IntoRoomResponse>("ErrorCode: SE_NoneErr IDInRoom: 3 GameType: GTTutorial"),
         "08 63 10 03 18 05"},
        {Wire<StartGameData>("GameType: GTMelee RoleInfo {GID: 37} RoleInfo {RoleId: 1 GID: 50} Err: 99"),
         "08 01 1A 02 10 25 1A 04 08 01 10 32 20 63"},
        // Gaps in field and value numbers.
        {Wire<LobbyInfo>("RoomList {ID: 3 RoleCount: 2 Type: GTMelee State: RsWaitingPlayer}"),
         "12 08 08 03 10 02 18 01 20 04"},
        {Wire<OpUseProp>("PropType: 3 X: 1"), "08 03 1D 00 00 80 3F"},
        {Wire<RoomConfig>("GameTime: 180 CanRelive: true HatData {Team: 1 HatArea: 45 HatCount: 3}"),
         "38 B4 01 58 01 72 06 08 01 10 2D 18 03"},
        {Wire<PawnCfgData>("RoleType: RTEngineer Image: 'a' Skill {ColdDown: 5000}"),
         "08 07 6A 01 61 72 03 30 88 27"},
        {Wire<AIActiveRange>("MaxAICount: 1 AITypeId: 2"), "20 01 30 02"},
        {Wire<PropItem>("PropType: Medkit"), "08 19"},
        // Packed lists.
        {Wire<GEBombExplosion>("Bombs: 37 FrezzeRoles {RoleID: 2 GID: 38} "
                               "BombBuffProps {GID: 39 Buff: BBPower} DestroyPropNodes: 40"),
         "0A 01 25 12 04 08 02 10 26 1A 04 08 27 10 02 22 01 28"},
        {Wire<TutorialRoomRes>("Bombs {GID: 37 Power: 2} AlreadyDestroyNodes: [3, 130]"),
         "1A 04 08 25 10 02 22 03 03 82 01"},
        {Wire<TiledMapCfgData>("LockNodes: [0, 14, 200]"), "22 04 00 0E C8 01"},
        // Maps.
        {Wire<RoomCfgMap>("CfgMap {key: 'a' value {Type: GTMelee}}"), "0A 07 0A 01 61 12 02 08 01"},
        {Wire<BagData>("Props {key: 5 value {PropType: Shoes Count: 3}}"), "0A 08 08 05 12 04 08 02 10 03"},
        // Two-byte tags, and a negative number.
        {Wire<SkillJsonStruct>("MaxDistance: 1.5 DurEndEffectParamValue: 1 LimtRoleType: RTHuman"),
         "5D 00 00 C0 3F 80 01 01 90 02 01"},
        {Wire<ReqRoomRoles>("RoomID: -1"), "08 FF FF FF FF FF FF FF FF FF 01"},
        // The envelopes.
        {Wire<OperatePackage>(R"(OpType: DropBomb OpRole: 3 Data: '\x08\x25')"), "08 0B 10 03 1A 02 08 25"},
        {Wire<OperatePackage>("OpType: SelectTeam"), "08 0E"},
        {Wire<GameEventPackage>(R"(EventType: Evt_SkillEffectDone Data: '\x08\x02')"), "08 12 12 02 08 02"},
        {Wire<OpMove>("Direction: 1 Speed: 3 X: 4.5 Y: 7.5"),
         "08 01 15 00 00 40 40 1D 00 00 90 40 25 00 00 F0 40"},
        {Wire<GameResult>("RoleID: 1 WinRank: 25 CurRank: 1200 WinGold: 100 CurGold: 5300"),
         "08 01 18 19 20 B0 09 28 64 30 B4 29"},
    };
    // Goes on after a mismatch, so one run lists all the cases that changed.
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(DecodeTest, BrokenBodyIsAnErrorThatNamesTheMessage) {
    EXPECT_EQ(Decode<protoPB::OpDropBomb>("\x08\x25").gid(), 37);
    // No bytes at all are a valid message with its fields at their defaults, not an error.
    EXPECT_EQ(Decode<protoPB::OpDropBomb>({}).gid(), 0);
    // Here the tag of field 1 comes without its value. The lambda puts off the call, so that the
    // matcher can catch what it throws.
    EXPECT_THAT([] { Decode<protoPB::OpDropBomb>("\x08"); },
                testing::ThrowsMessage<DecodeError>(testing::HasSubstr("OpDropBomb")));
}

TEST(DecodeTest, UnlistedEnumValueIsNamedByItsNumber) {
    EXPECT_EQ(EnumName(protoPB::Ping), "Ping");
    // The cast makes a value that EPropType does not list, and its number comes back as text in
    // place of a name.
    EXPECT_EQ(EnumName(static_cast<protoPB::EPropType>(21)), "21");
}

}  // namespace
