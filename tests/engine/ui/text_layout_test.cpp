/*
 * Checks how text is broken into lines, shrunk and cut to fit a given room. One test walks a table
 * of texts that may not shrink and compares the placed letters, read back by Drawn as one string;
 * the other lays out ever longer names in one slot and checks size, cut and edges.
 */
#include "engine/ui/text_layout.h"

#include <gmock/gmock.h>

namespace engine::ui {
namespace {

/// The letters that are drawn, with a "|" between lines. Spaces are not letters.
std::string Drawn(const TextLayout& layout) {
    std::u32string codes;
    for (std::size_t i = 0; i < layout.letters.size(); ++i) {
        // Lines are told apart by pen height alone, so a line without letters adds no second bar.
        if (i > 0 && layout.letters[i].pen.y != layout.letters[i - 1].pen.y) codes += U'|';
        codes += layout.letters[i].code;
    }
    return EncodeUtf8(codes);
}

TEST(TextLayoutTest, BreaksAndCutsLines) {
    struct Case {
        std::string text;
        bool wrap;
        Vec2 room;
        std::string drawn;
    };
    // A Chinese character is 20 wide, and so is the ellipsis.
    const std::vector<Case> cases{
        {"一二三四五", true, {60, 100}, "一二三|四五"},
        {"一二三。四", true, {60, 100}, "一二|三。四"},
        {"one two three", true, {80, 100}, "onetwo|three"},
        {"一二", true, {25, 100}, "一|二"},
        {"一\r\n二", false, {60, 100}, "一|二"},
        {"<b>一</b>", false, {200, 20}, "<b>一</b>"},
        {"一二三四五", false, {60, 100}, "一二…"},
        {"一二三四五六七", true, {60, 50}, "一二三|四五…"},
        {"一二", true, {-5, -5}, "…"},
        {"a\xFF\xE4\xB8", false, {200, 20}, "a\uFFFD\uFFFD"},
    };
    for (const Case& each : cases) {
        const TextFormat format{.size = 20, .wrap = each.wrap, .leastScale = 1};
        EXPECT_EQ(Drawn(LayOutText(DecodeUtf8(each.text), format, each.room)), each.drawn) << each.text;
    }
}

TEST(TextLayoutTest, ANameShrinksBeforeItIsCutAndNeverLeavesItsSlot) {
    const Vec2 slot{150, 40};
    for (std::size_t length = 1; length < 20; ++length) {
        const TextLayout layout = LayOutText(std::u32string(length, U'名'), {.size = 30}, slot);
        // Five letters of 30 just fill the slot's 150, so the sixth is the first to need a smaller
        // size. Eight fit at 18.75, while nine would need about 16.7 and are expected to be cut.
        EXPECT_EQ(layout.size<30, length> 5) << length;
        EXPECT_EQ(layout.cut, length > 8) << length;
        EXPECT_GE(layout.letters.front().pen.x, -0.5f);
        EXPECT_LE(layout.letters.back().pen.x + layout.size, slot.x + 0.5f);
    }
}

}  // namespace
}  // namespace engine::ui
