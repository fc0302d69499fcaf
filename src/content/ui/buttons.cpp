/*
 * Builds the game's buttons out of the generic builders in widgets.h. IconButton and RoundButton
 * both start from PlainButton, which makes the sprite and the clickable component, and then add
 * icon, caption and key cap as children, each only if the style asks for it. Children are found
 * again by name ("Caption", "Text"), so those names are part of how the functions work together.
 */
#include <algorithm>
#include <stdexcept>

#include "content/ui/widgets.h"

namespace content {
namespace {

using engine::Object;

/// The face of a button stands this far above the base that gives it depth.
constexpr float kButtonDepth = 8;
constexpr float kIconGap = 10;
// The least space left free on either side of the icon and words taken together.
constexpr float kSidePadding = 14;

// A "button" with Tone::Danger gives "button_danger", so a shape needs a sprite for each of the
// three endings.
std::string SpriteOf(const std::string& shape, Tone tone) {
    return shape + (tone == Tone::Main ? "_main" : (tone == Tone::Danger ? "_danger" : "_secondary"));
}

engine::Color OutlineOf(Tone tone) {
    return engine::Rgb(tone == Tone::Main ? 0x9A4308 : (tone == Tone::Danger ? 0x7D1A2A : 0x1B2F73));
}

// A key without a case throws, so a style that uses a new key needs a case here first.
std::string NameOf(Key key) {
    switch (key) {
        case Key::Enter: return "Enter";
        case Key::Escape: return "Esc";
        case Key::Space: return "Space";
        case Key::Q: return "Q";
        default: throw std::invalid_argument("the theme has no cap for this key");
    }
}

ui::Button& PlainButton(Parent parent, std::string name, const Place& place, const std::string& sprite,
                        std::optional<Key> key) {
    auto& button = Icon(parent, std::move(name), place, sprite).Self().Add<ui::Button>();
    if (key) button.keys = {*key};
    return button;
}

void AddCaption(const ui::Button& button, const Place& place, const ButtonStyle& style, float size) {
    // Caption returns the Chinese line. Going up to its parent reaches the group, so the loop
    // restyles the English line too when there is one.
    const auto& chinese = Caption(button, "Caption", place, style.words, {.size = size, .outlined = true});
    for (const auto& line : chinese.Self().Parent()->Children()) {
        auto& text = line->Require<ui::Text>();
        text.outlineColor = OutlineOf(style.tone);
        // Thins the outline that MakeLabel derived from the text size: at size 30 that is 1 +
        // 30/20 = 2.5, which becomes 2.
        text.outlineWidth *= 0.8f;
    }
}

/// Keeps a button's icon and caption together in the middle of its face, whatever its size and its words.
class IconBesideCaption final : public ui::Widget {
public:
    IconBesideCaption(ui::Rect& icon, ui::Rect& caption) : icon(icon), caption(caption) {}

private:
    // Measures the widest caption line anew on each call, so words changed through CaptionOf are
    // centred again the next time this runs.
    void Arrange(const ui::Frame& frame) override {
        float words = 0;
        for (const auto& line : caption->Self().Children()) {
            const auto& text = line->Require<ui::Text>();
            words = std::max(words, ui::TextWidth(ui::DecodeUtf8(text.text), text.format.size));
        }
        // The icon grows with the face up to 52. A button 84 high gives (84 - 8) * 0.62 = 47.12.
        const float side = std::min(52.0f, (frame.size.y - kButtonDepth) * 0.62f);
        // A hidden icon takes no room, and the words are then centred alone.
        const float lead = icon->Self().ActiveSelf() ? side + kIconGap : 0;
        // Example for a width of 260 with that icon: lead is 57.12, so words get at most 174.88.
        // Words 100 wide put left at 51.44, with as much free on the right.
        words = std::min(words, frame.size.x - 2 * kSidePadding - lead);
        const float left = (frame.size.x - lead - words) / 2;
        icon->SetLeftAndWidth(left, side);
        caption->SetLeftAndWidth(left + lead, words);
    }

    engine::Ref<ui::Rect> icon;
    engine::Ref<ui::Rect> caption;
};

}  // namespace

ui::Button& IconButton(Parent parent, std::string name, const Place& place, const ButtonStyle& style) {
    auto& button = PlainButton(parent, std::move(name), place, SpriteOf("button", style.tone), style.key);
    const bool worded = !style.words.chinese.empty();
    const float margin = worded ? 6 : 11;
    // The bottom margin also covers the base, so that the contents are centred on the raised face
    // and not on the whole sprite.
    const Place face = Inset(margin, margin, margin, margin + kButtonDepth);
    const ui::Image* icon = style.icon.empty() ? nullptr : &Icon(button, "Icon", face, style.icon);
    if (worded) {
        // Read from the finished rectangle. A button 84 high gets size 30, or 32 without English;
        // one 64 high gets 24 or 26.
        const bool low = ui::RectOf(button).Height() < 76;
        AddCaption(button, face, style, (low ? 24.0f : 30.0f) + (style.words.english.empty() ? 2.0f : 0.0f));
        if (icon) {
            auto& caption = button.Self().Find("Caption")->Require<ui::Rect>();
            // Icon and caption were both given the whole face; this widget then sets their left
            // edge and width. With only one of them, it simply keeps the face.
            button.Self().Add<IconBesideCaption>(ui::RectOf(*icon), caption);
        }
    }
    if (style.key) KeyHint(button, kTopRight, {-10, 11}, NameOf(*style.key));
    return button;
}

// Relies on the name "Text" that Caption gives the Chinese line. A button built without words has
// no such child.
ui::Text& CaptionOf(const ui::Button& button) {
    return engine::Ref(button.Self().Find("Text"))->Require<ui::Text>();
}

ui::Button& RoundButton(Parent parent, std::string name, const Place& place, const ButtonStyle& style) {
    auto& button = PlainButton(parent, std::move(name), place, SpriteOf("round", style.tone), style.key);
    const bool worded = !style.words.chinese.empty();
    // Both shares are square. On a button of 100, the icon is 46 wide and moved up above words, or
    // 60 wide without them.
    const Place iconPlace =
        worded ? Share({0.27f, 0.42f}, {0.73f, 0.88f}) : Share({0.2f, 0.235f}, {0.8f, 0.835f});
    if (!style.icon.empty()) Icon(button, "Icon", iconPlace, style.icon);
    if (worded) AddCaption(button, Share({0.16f, 0.16f}, {0.84f, 0.44f}), style, theme::kSmallSize);
    if (style.key) KeyHint(button, kBottom, {0, -12}, NameOf(*style.key));
    return button;
}

ui::Image& CooldownShade(const ui::Button& roundButton, std::string name) {
    auto& shade = Icon(roundButton, std::move(name), Fill(), "round_shade");
    shade.fillAmount = 0;
    return shade;
}

ui::Button& CloseButton(Parent panel, std::string name) {
    // The size is 68, and the button's corner stands 18 outside the panel's on both axes, so its
    // centre lies 16 inside.
    return RoundButton(panel, std::move(name), At(kTopRight, {18, 18}, Vec2(theme::kTouchSize + 4)),
                       {.icon = "close", .tone = Tone::Danger, .key = Key::Escape});
}

ui::Button& MakeCardButton(Object& object, const Place& place) {
    MakePanel(object, place, Surface::Card);
    return object.Add<ui::Button>();
}

engine::Object& KeyHint(Parent parent, Vec2 anchor, Vec2 offset, const std::string& keyName) {
    constexpr float kTextSize = 14;
    // The 16 leaves 8 on each side of the name, and 26 keeps a one-letter cap from getting too
    // narrow. Measure with the size that the label uses, or the two no longer agree.
    const float width = std::max(26.0f, ui::TextWidth(ui::DecodeUtf8(keyName), kTextSize) + 16);
    auto& cap = Icon(parent, "KeyHint", At(anchor, offset, {width, 25}), "key_cap");
    Label(cap, "Key", Inset(0, 0, 0, 3), keyName, {.size = kTextSize, .color = theme::kNavy, .bold = true});
    return cap.Self();
}

}  // namespace content
