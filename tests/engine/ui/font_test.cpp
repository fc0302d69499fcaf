#include "engine/ui/font.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"

namespace engine::ui {
namespace {

constexpr char32_t kEmoji = U'😀';
/// Neither typeface has it.
constexpr char32_t kUnknown = U'\U0010FFFD';
constexpr int kPixels = 32;

bool SameInk(const Font::Glyph& one, const Font::Glyph& other) {
    return one.bitmap.size == other.bitmap.size && std::ranges::equal(one.bitmap.pixels, other.bitmap.pixels);
}

TEST(FontTest, AnEmojiComesFromTheFallbackAndSitsOnTheLine) {
    Font& font = Font::Get();
    EXPECT_TRUE(font.Has(kEmoji));
    EXPECT_FALSE(font.Has(kUnknown));

    const Font::Glyph box = font.Rasterise(kUnknown, kPixels, 0);
    const Font::Glyph emoji = font.Rasterise(kEmoji, kPixels, 0);
    ASSERT_GT(emoji.bitmap.size.x, 0);
    EXPECT_FALSE(SameInk(emoji, box));
    // A smiling face is roughly as wide and tall as the text is high, and stands on the baseline.
    EXPECT_THAT(emoji.bitmap.size.x,
                testing::AllOf(testing::Ge(kPixels * 3 / 4), testing::Le(kPixels * 5 / 4)));
    EXPECT_THAT(emoji.bitmap.size.y,
                testing::AllOf(testing::Ge(kPixels * 3 / 4), testing::Le(kPixels * 5 / 4)));
    EXPECT_THAT(emoji.corner.y - emoji.bitmap.size.y,
                testing::AllOf(testing::Ge(-kPixels / 4), testing::Le(0)));
    EXPECT_NEAR(font.Advance(kEmoji) * kPixels, emoji.bitmap.size.x, kPixels / 4);
}

TEST(FontTest, TheLettersOfNamesFromEverywhereAreDrawnAndNotBoxes) {
    Font& font = Font::Get();
    const Font::Glyph box = font.Rasterise(kUnknown, kPixels, 0);
    // Persian, Hebrew, Armenian, Devanagari, Tamil, Sinhala, Thai and Georgian letters.
    for (const char32_t letter : {U'م', U'ی', U'ש', U'Ա', U'क', U'த', U'ක', U'ก', U'ა'}) {
        EXPECT_TRUE(font.Has(letter)) << std::hex << static_cast<std::uint32_t>(letter);
        EXPECT_FALSE(SameInk(font.Rasterise(letter, kPixels, 0), box));
    }
}

TEST(FontTest, JoinersAndSelectorsThatNoTypefaceHasShowAsNothing) {
    Font& font = Font::Get();
    // An ideograph's variant selector, a tag, the zero width joiner, emoji presentation and a word joiner.
    for (const char32_t hidden : {U'\U000E0100', U'\U000E0067', U'\u200D', U'\uFE0F', U'\u2060'}) {
        EXPECT_TRUE(font.Has(hidden)) << std::hex << static_cast<std::uint32_t>(hidden);
        EXPECT_EQ(font.Advance(hidden), 0);
        EXPECT_EQ(font.Rasterise(hidden, kPixels, 1).bitmap.size.x, 0);
    }
}

TEST(FontTest, WithoutTheFallbackFileTextGoesOnWithBoxesAndSaysSoOnce) {
    std::vector<std::string> lines;
    const LogRedirect redirect([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Font font({"/nonexistent/fallback.ttf"});

    // The main font's own characters never open it.
    const Font::Glyph letter = font.Rasterise(U'名', kPixels, 1);
    EXPECT_TRUE(SameInk(letter, Font::Get().Rasterise(U'名', kPixels, 1)));
    EXPECT_GT(font.Advance(U'A'), 0);
    EXPECT_THAT(lines, testing::IsEmpty());

    EXPECT_FALSE(font.Has(kEmoji));
    EXPECT_TRUE(SameInk(font.Rasterise(kEmoji, kPixels, 0), font.Rasterise(kUnknown, kPixels, 0)));
    EXPECT_EQ(font.Advance(kEmoji), font.Advance(kUnknown));
    EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr("/nonexistent/fallback.ttf")));
}

}  // namespace
}  // namespace engine::ui
