#pragma once

#include "engine/ui/rect.h"

namespace content {

namespace ui = engine::ui;
using engine::Vec2;

/// Where a widget goes in its parent, in reference pixels with y up.
using Place = ui::Anchoring;

inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kBottomRight{1, 0};

/// A fixed size whose own `anchor` point lies `offset` from the parent's: At(kTopRight, {-24, -24}, {64,
/// 64}).
inline Place At(Vec2 anchor, Vec2 offset, Vec2 size) {
    return {anchor, anchor, offset - size * anchor, offset + size * (1.0f - anchor), anchor};
}

inline Place Centered(Vec2 size) {
    return At(kCenter, {0, 0}, size);
}

/// The whole parent but for a margin on each side.
inline Place Inset(float left, float top, float right, float bottom) {
    return {.offsetMin = {left, bottom}, .offsetMax = {-right, -top}};
}

inline Place Fill(float margin = 0) {
    return Inset(margin, margin, margin, margin);
}

/// A share of the parent, between two fractions of it, less a margin all round.
inline Place Share(Vec2 from, Vec2 to, float margin = 0) {
    return {from, to, Vec2(margin), Vec2(-margin)};
}

/// A band across the parent, `gap` from its top or bottom edge and `sides` from the left and right.
inline Place TopRow(float gap, float height, float sides = 0) {
    return {kTopLeft, kTopRight, {sides, -gap - height}, {-sides, -gap}, kTop};
}

inline Place BottomRow(float gap, float height, float sides = 0) {
    return {kBottomLeft, kBottomRight, {sides, gap}, {-sides, gap + height}, kBottom};
}

/// A band down the parent, `gap` from its left or right edge and `ends` from the top and bottom.
inline Place LeftColumn(float gap, float width, float ends = 0) {
    return {kBottomLeft, kTopLeft, {gap, ends}, {gap + width, -ends}, kLeft};
}

inline Place RightColumn(float gap, float width, float ends = 0) {
    return {kBottomRight, kTopRight, {-gap - width, ends}, {-gap, -ends}, kRight};
}

}  // namespace content
