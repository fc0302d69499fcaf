/*
 * Checks Base64 decoding, UTF-16 lengths, and the JSON and INI readers, both with well-formed text
 * and with input that is damaged or foreign. What cannot be decoded or parsed comes back as an
 * empty optional, and an INI section that is absent as an empty result.
 */
#include <gmock/gmock.h>

#include "engine/io/encoding.h"
#include "engine/io/ini.h"
#include "engine/io/json.h"

namespace engine {
namespace {

using namespace testing;

TEST(Base64, DecodesStandardTextAndReportsTheRest) {
    EXPECT_EQ(DecodeBase64(""), "");
    EXPECT_EQ(DecodeBase64("e30="), "{}");
    EXPECT_EQ(DecodeBase64(" 5L2g\r\n+/8=\n"), "你\xfb\xff");
    // In turn: no padding, text after the padding, the URL alphabet, foreign characters, and
    // padding alone.
    for (const char* text : {"e30", "e30=x", "-_8=", "<html>", "="}) {
        EXPECT_EQ(DecodeBase64(text), std::nullopt) << text;
    }
}

TEST(Utf16Length, CountsUnitsRatherThanBytesOrCharacters) {
    EXPECT_EQ(Utf16Length(""), 0U);
    EXPECT_EQ(Utf16Length("a小明"), 3U);
    EXPECT_EQ(Utf16Length("𠮷"), 2U);
    // The stray byte, the z and the sequence that breaks off count one unit each.
    EXPECT_EQ(Utf16Length("\xffz\xe5\xb0"), 3U);
}

TEST(JsonObject, ReadsEveryValueAsText) {
    const JsonObject object = JsonObject::Parse(R"({"url": "http:\/\/a/\u4f60", "port": 9577, "none": null})")
                                  .value_or(JsonObject());
    EXPECT_EQ(object.Text("url"), "http://a/你");
    EXPECT_EQ(object.JsonText("url"), "\"http://a/你\"");
    EXPECT_EQ(object.Text("port"), "9577");
    EXPECT_EQ(object.Text("none"), "");
    EXPECT_EQ(object.Text("absent"), "");
}

TEST(JsonObject, RefusesWhatIsNoObjectOrIsHostile) {
    // A parser that recurses for each bracket could run out of stack here.
    const std::string deep = "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    for (const char* text :
         {"", "[]", "7", "{", "{} x", "{\"a\": \"\xff\"}", "{\"a\": 1e999}", deep.c_str()}) {
        EXPECT_FALSE(JsonObject::Parse(text)) << std::string_view(text).substr(0, 20);
    }
}

TEST(Ini, ReadsOneSectionWithItsLinesIntact) {
    std::string longText;
    // Makes a value of 3000 bytes, since each of the 500 rounds adds two characters of three
    // bytes.
    for (int i = 0; i < 500; ++i) longText += "炸弹";
    const std::string text =
        "\xef\xbb\xbf[Mission]\r\n; note\r\na = run ; hide = seek\r\n  b=" + longText + "\n[Other]\nc = 3";

    EXPECT_THAT(ReadIniSection(text, "Mission"),
                ElementsAre(Pair("a", "run ; hide = seek"), Pair("b", longText)));
    EXPECT_THAT(ReadIniSection(text, "Absent"), IsEmpty());
    EXPECT_THAT(ReadIniSection("", "Mission"), IsEmpty());
}

}  // namespace
}  // namespace engine
