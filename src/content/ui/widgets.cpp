/*
 * Makes the shared pieces that screens are put together from: canvases, groups, panels, pictures,
 * labels and bars. Panel and Label add a new child and pass it to MakePanel and MakeLabel, which
 * dress an object that already exists, so a template's root gets the same look as a child. Images
 * outside panels go through Picture, which relies on Group for the object and its Rect. The
 * returned component or object serves as the parent for the next call.
 */
#include "content/ui/widgets.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"

namespace content {

using engine::Object;

engine::Object& Screen(Parent parent, std::string name, int sortingOrder) {
    Object& object = parent.object.AddChild(std::move(name));
    object.Add<ui::Canvas>(sortingOrder);
    return object;
}

engine::Object& Group(Parent parent, std::string name, const Place& place) {
    Object& object = parent.object.AddChild(std::move(name));
    object.Add<ui::Rect>(place);
    return object;
}

ui::Sprite BackdropSprite() {
    return UiSprite("backdrop");
}

ui::Image& Backdrop(Parent canvas) {
    auto& image = Picture(canvas, "Backdrop", Fill(), BackdropSprite());
    image.fit = ui::Image::Fit::Cover;
    image.catchesPointer = true;
    return image;
}

engine::Object& Mask(Parent canvas, std::string name) {
    // No sprite is given, so this is a plain block in the theme's translucent shade.
    auto& shade = Picture(canvas, std::move(name), Fill());
    shade.color = theme::kShade;
    return shade.Self().Add<ui::ModalMask>().Self();
}

ui::Image& Panel(Parent parent, std::string name, const Place& place, Surface surface) {
    return MakePanel(parent.object.AddChild(std::move(name)), place, surface);
}

ui::Image& MakePanel(Object& object, const Place& place, Surface surface) {
    // Indexed by the value of Surface, so the order must match the enum: Well is 2 and gives
    // "well". A new surface needs a name here, or at() throws.
    constexpr std::array kSprites{"panel", "card", "well", "glass", "tinted", "frame"};
    object.Add<ui::Rect>(place);
    auto& image = object.Add<ui::Image>();
    image.sprite = UiSprite(kSprites.at(static_cast<std::size_t>(surface)));
    // A surface not named here lets presses through.
    image.catchesPointer = surface == Surface::Raised || surface == Surface::Card || surface == Surface::Well;
    return image;
}

ui::Sprite UiSprite(std::string_view name) {
    const std::string path = "Texture/UI/" + std::string(name);
    ui::Sprite sprite = ui::LoadSprite(path);
    // A missing sprite is logged but does not stop the build; the caller gets the empty sprite.
    if (!sprite) engine::LogError("there is no sprite {}", path);
    return sprite;
}

ui::Image& Icon(Parent parent, std::string name, const Place& place, std::string_view icon) {
    return Picture(parent, std::move(name), place, UiSprite(icon));
}

ui::Image& Picture(Parent parent, std::string name, const Place& place, ui::Sprite sprite) {
    auto& image = Group(parent, std::move(name), place).Add<ui::Image>();
    image.sprite = std::move(sprite);
    return image;
}

ui::Text& Label(Parent parent, std::string name, const Place& place, std::string text,
                const LabelStyle& style) {
    return MakeLabel(parent.object.AddChild(std::move(name)), place, std::move(text), style);
}

ui::Text& MakeLabel(Object& object, const Place& place, std::string text, const LabelStyle& style) {
    object.Add<ui::Rect>(place);
    auto& label = object.Add<ui::Text>();
    label.text = std::move(text);
    label.color = style.color;
    label.bold = style.bold;
    label.format = {
        .size = style.size, .horizontal = style.align, .vertical = style.vertical, .wrap = style.wrap};
    // Grows with the text: size 20 gives 2, size 40 gives 3. Without an outline the width is 0,
    // though the colour is still set.
    label.outlineWidth = style.outlined ? 1 + style.size / 20 : 0;
    label.outlineColor = theme::kInk;
    return label;
}

ui::Text& Caption(Parent parent, std::string name, const Place& place, const Words& words,
                  const LabelStyle& style) {
    // The group is made even for a single line, so code that looks for "Text" or walks the group's
    // children works in both cases.
    Object& group = Group(parent, std::move(name), place);
    LabelStyle chinese = style;
    chinese.bold = true;
    if (words.english.empty()) return Label(group, "Text", Fill(), words.chinese, chinese);

    LabelStyle english = style;
    // Half the main size but never under 15: 34 gives 17, while 24 gives 15 and not 12.
    english.size = std::max(15.0f, style.size * 0.5f);
    english.bold = style.outlined;
    // Plain English text is faded to stand back behind the Chinese; outlined text stays at full
    // strength and turns bold instead.
    if (!style.outlined) english.color.a *= 0.72f;
    const float gap = style.size * 0.14f;
    // Half the height of both lines and the gap. For size 34: (34 + 4.76 + 17) / 2 = 27.88. The
    // Chinese then runs from -6.12 to 27.88 and the English from -27.88 to -10.88, which leaves
    // the gap of 4.76 between them.
    const float top = (style.size + gap + english.size) / 2;
    // Both anchors are at half height, so `from` counts up from the parent's middle line.
    const auto band = [](float from, float height) {
        return Place{kLeft, kRight, {0, from}, {0, from + height}};
    };
    auto& text = Label(group, "Text", band(top - style.size, style.size), words.chinese, chinese);
    Label(group, "English", band(-top, english.size), words.english, english);
    return text;
}

ui::Slider& Bar(Parent parent, std::string name, const Place& place, engine::Color color) {
    auto& track = Panel(parent, std::move(name), place, Surface::Well);
    // MakePanel turns this on for a Well, but a bar only shows a value.
    track.catchesPointer = false;
    // The groove is the fill's parent, so even a full bar stays 3 inside the track's edge.
    auto& fill = Icon(Group(track, "Groove", Fill(3)), "Fill", Fill(), "bar_fill");
    fill.color = color;
    auto& slider = track.Self().Add<ui::Slider>();
    slider.fill = ui::RectOf(fill);
    return slider;
}

}  // namespace content
