/*
 * Places the letters of a text in a rectangle. LayOutText cleans the text, then breaks it into
 * lines at ever smaller sizes until they fit or the least size is reached; what is still too much
 * ends in an ellipsis. Breaking, fitting and placing all measure with the same font advances,
 * scaled by the size on trial. The lines are views into the cleaned text, which must outlive them.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <utf8.h>

#include "engine/ui/font.h"

namespace engine::ui {
namespace {

// As shares of the text size.
constexpr float kLinePitch = 1.3f;
constexpr float kBaselineDepth = 0.86f;

constexpr float kShrinkStep = 0.93f;
/// In reference pixels, so that text still fits a rectangle that was made to its measure.
constexpr float kSlack = 0.5f;
constexpr char32_t kEllipsis = U'…';

using Line = std::u32string_view;

bool IsIdeographic(char32_t code) {
    return code >= 0x2E80;
}

bool MayBreakBetween(char32_t before, char32_t after) {
    // The space is listed too, so that a run of spaces stays whole at the end of the line before.
    constexpr Line kNeverFirst = U"，。、！？：；）」』》”…,.!?:;) ";
    if (kNeverFirst.find(after) != Line::npos) return false;
    return before == U' ' || IsIdeographic(before) || IsIdeographic(after);
}

/// How many characters of `line` fit into `width`.
std::size_t FittingLength(Line line, float size, float width) {
    std::size_t length = 0;
    for (; length < line.size(); ++length) {
        width -= Font::Get().Advance(line[length]) * size;
        if (width < -kSlack) break;
    }
    return length;
}

/// Takes the first line off `paragraph`. A word wider than the room is split.
Line TakeWrappedLine(Line& paragraph, float size, float width) {
    // At least one character is taken even if none fits; otherwise the loop in BreakLines would
    // never end in a narrow room.
    const std::size_t fitting = std::max<std::size_t>(1, FittingLength(paragraph, size, width));
    if (fitting >= paragraph.size()) return std::exchange(paragraph, {});

    // Starts past the spaces that follow the fitting part, then backs up to a permitted break.
    // With "ab cd" and room for four characters, end goes from 4 to 3 and the line is "ab".
    std::size_t end = std::min(paragraph.find_first_not_of(U' ', fitting), paragraph.size());
    while (end > 0 && end < paragraph.size() && !MayBreakBetween(paragraph[end - 1], paragraph[end])) --end;
    if (end == 0) end = fitting;
    const Line line = paragraph.substr(0, end);
    paragraph.remove_prefix(end);
    return line.substr(0, line.find_last_not_of(U' ') + 1);
}

/// Stops at one more than `most`, however long the text is.
std::vector<Line> BreakLines(Line text, bool wrap, float size, float width, std::size_t most) {
    std::vector<Line> lines;
    // The one line beyond the limit tells LayOutText that text was left over.
    while (!text.empty() && lines.size() <= most) {
        Line paragraph = text.substr(0, text.find(U'\n'));
        text.remove_prefix(std::min(text.size(), paragraph.size() + 1));
        // Runs once even for an empty paragraph, so "a\n\nb" gives three lines.
        do {
            lines.push_back(wrap ? TakeWrappedLine(paragraph, size, width) : std::exchange(paragraph, {}));
        } while (!paragraph.empty() && lines.size() <= most);
    }
    return lines;
}

std::size_t LinesThatFit(float size, float height) {
    constexpr float kMostLines = 1000;
    // The first line needs only its size, each further one a full pitch: size 20 in height 72
    // gives 1 + floor(52.5 / 26) = 3. The clamp keeps the cast in range for negative or huge
    // heights.
    return 1 + static_cast<std::size_t>(Clamp01((height + kSlack - size) / (size * kLinePitch) / kMostLines) *
                                        kMostLines);
}

float Share(Align align) {
    return align == Align::Start ? 0 : (align == Align::Center ? 0.5f : 1);
}

void AddLine(TextLayout& layout, Line line, Vec2 pen) {
    for (const char32_t code : line) {
        if (code != U' ') layout.letters.push_back({code, pen});
        pen.x += Font::Get().Advance(code) * layout.size;
    }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    // The library cannot mend a sequence that the end of the text cuts short, so the text gets another end.
    const std::string ended = std::string(text) + ' ';
    std::u32string codes = utf8::utf8to32(utf8::replace_invalid(ended));
    codes.pop_back();
    return codes;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string bytes;
    utf8::utf32to8(text.begin(), text.end(), std::back_inserter(bytes));
    return bytes;
}

float TextWidth(std::u32string_view text, float size) {
    float width = 0;
    for (const char32_t code : text) width += Font::Get().Advance(code) * size;
    return width;
}

TextLayout LayOutText(std::u32string_view text, const TextFormat& format, Vec2 room) {
    std::u32string printable(text);
    std::replace(printable.begin(), printable.end(), U'\t', U' ');
    // Carriage returns go too, so "\r\n" breaks a line just once.
    std::erase_if(printable, [](char32_t code) { return code < U' ' && code != U'\n'; });

    TextLayout layout{.size = std::max(1.0f, format.size)};
    const float leastSize = std::max(1.0f, layout.size * format.leastScale);
    const auto tooWide = [&](Line line) { return FittingLength(line, layout.size, room.x) < line.size(); };
    std::vector<Line> lines;
    std::size_t most = 0;
    for (;; layout.size = std::max(leastSize, layout.size * kShrinkStep)) {
        most = LinesThatFit(layout.size, room.y);
        lines = BreakLines(printable, format.wrap, layout.size, room.x, most);
        layout.cut = lines.size() > most || std::ranges::any_of(lines, tooWide);
        // LinesThatFit grants one line even to a room that is too low, so the height is compared
        // here as well.
        if (layout.size <= leastSize || (!layout.cut && layout.size <= room.y + kSlack)) break;
    }

    const std::size_t count = std::min(lines.size(), most);
    const float pitch = layout.size * kLinePitch;
    const float height = layout.size + pitch * (static_cast<float>(count) - 1);
    // Measured upwards from the lower edge. Three lines of size 20 fill a height of 72, so the
    // first baseline is at 72 - 17.2 = 54.8 and the next at 28.8.
    float baseline = room.y - (room.y - height) * Share(format.vertical) - layout.size * kBaselineDepth;
    for (std::size_t i = 0; i < count; ++i, baseline -= pitch) {
        std::u32string line(lines[i]);
        // The last line kept is marked when others were dropped after it, even if it fits by
        // itself.
        if (tooWide(line) || (i + 1 == count && count < lines.size())) {
            // Leaves space for the ellipsis, which stands alone if nothing fits beside it.
            line.resize(
                FittingLength(line, layout.size, room.x - Font::Get().Advance(kEllipsis) * layout.size));
            line += kEllipsis;
        }
        AddLine(layout, line, {(room.x - TextWidth(line, layout.size)) * Share(format.horizontal), baseline});
    }
    return layout;
}

}  // namespace engine::ui
