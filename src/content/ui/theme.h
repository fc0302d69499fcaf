#pragma once

#include "engine/math/color.h"

/// The one look of every screen. Sizes are reference pixels.
namespace content::theme {

inline constexpr engine::Color kCream = engine::Rgb(0xFFF4DC);
/// Second lines, hints and placeholders.
inline constexpr engine::Color kMuted = engine::Rgb(0xA9BCE8);
inline constexpr engine::Color kNavy = engine::Rgb(0x1F2D5C);
/// Outlines, and text on a light ground.
inline constexpr engine::Color kInk = engine::Rgb(0x111936);
inline constexpr engine::Color kOrange = engine::Rgb(0xFF9A2E);
inline constexpr engine::Color kGold = engine::Rgb(0xFFD24A);
inline constexpr engine::Color kGreen = engine::Rgb(0x6FDC7A);
inline constexpr engine::Color kSky = engine::Rgb(0x5CCBFF);
inline constexpr engine::Color kRed = engine::Rgb(0xFF5D5D);
/// Laid over the screen behind a modal box.
inline constexpr engine::Color kShade = engine::Rgb(0x080C20, 0.62f);

inline constexpr float kTitleSize = 44;
inline constexpr float kHeadingSize = 34;
inline constexpr float kBodySize = 26;
inline constexpr float kSmallSize = 20;

/// The least width and height of anything that a finger must hit.
inline constexpr float kTouchSize = 64;
/// Between the screen's or a panel's edge and what it holds.
inline constexpr float kMargin = 24;
inline constexpr glm::vec2 kButtonSize{260, 84};

}  // namespace content::theme
