#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace engine::ui {

/// Bytes that are not UTF-8 become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

enum class Align { Start, Center, End };

struct TextFormat {
    /// The height of a Chinese character, in reference pixels.
    float size = 28;
    Align horizontal = Align::Center;
    /// Start is the top.
    Align vertical = Align::Center;
    /// Line breaks in the text count either way.
    bool wrap = false;
    /// Text that does not fit shrinks down to this share of `size`; what still does not is cut with "…".
    float leastScale = 0.6f;

    bool operator==(const TextFormat&) const = default;
};

struct TextLayout {
    struct Letter {
        char32_t code;
        /// The left end of its baseline, from the rectangle's lower left.
        Vec2 pen;
    };

    std::vector<Letter> letters;
    /// After shrinking.
    float size = 0;
    bool cut = false;
};

/// No letter lies outside `room`, except that one line is always kept.
TextLayout LayOutText(std::u32string_view text, const TextFormat& format, Vec2 room);

/// Of a single line, in the unit of `size`.
float TextWidth(std::u32string_view text, float size);

}  // namespace engine::ui
