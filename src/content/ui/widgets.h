#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/ui/place.h"
#include "content/ui/theme.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

// Every screen is a tree of these calls. Each adds a child called `name` to `parent`:
//
//     auto& panel = Panel(Screen(root, "Canvas"), "Create", Centered({560, 400}));
//     Caption(panel, "Title", TopRow(24, 72), {"创建房间", "New room"});
//     IconButton(panel, "Go", At(kBottom, {0, 32}, theme::kButtonSize),
//                {.icon = "play", .words = {"创建", "Create"}, .tone = Tone::Main, .key = Key::Enter})
//         .onClick.Add(form, &UICreateRoomPanel::OnClickCreate);
namespace content {

using engine::Key;

/// An object, or the object of a component, so that whatever a builder returns can be built upon.
struct Parent {
    Parent(engine::Object& object) : object(object) {}
    Parent(const engine::Component& component) : object(component.Self()) {}

    engine::Object& object;
};

// Surfaces

/// A canvas.
engine::Object& Screen(Parent parent, std::string name, int sortingOrder = 0);
/// An invisible rectangle that holds others.
engine::Object& Group(Parent parent, std::string name, const Place& place = Fill());
/// The opaque picture behind a menu. Add it first.
ui::Image& Backdrop(Parent canvas);
/// Darkens the screen, and keeps presses and keys from whatever was added before it.
engine::Object& Mask(Parent canvas, std::string name = "Mask");

enum class Surface {
    Raised,  ///< Navy, with depth: a window or a box.
    Card,    ///< Lighter: an item on a raised panel.
    Well,    ///< Sunken and dark: behind a list, a field or a figure.
    Glass,   ///< See-through and dark: over the world or the backdrop. Presses pass through it.
    Tinted,  ///< Flat white, to take `color`: a swatch, a badge. Presses pass through it.
    Frame,   ///< A white rim alone, to take `color`: a selection. Presses pass through it.
};

ui::Image& Panel(Parent parent, std::string name, const Place& place, Surface surface = Surface::Raised);
/// Makes a template's own root the panel.
ui::Image& MakePanel(engine::Object& object, const Place& place, Surface surface = Surface::Raised);

// Pictures and words

/// "gem" is assets/sprites/UI/gem.svg.
ui::Sprite UiSprite(std::string_view name);
/// What covers the screen behind every menu, the first one included.
ui::Sprite BackdropSprite();
ui::Image& Icon(Parent parent, std::string name, const Place& place, std::string_view icon);
/// For any other sprite, or one that the code sets later. With none it shows a plain block of `color`.
ui::Image& Picture(Parent parent, std::string name, const Place& place, ui::Sprite sprite = {});

struct LabelStyle {
    float size = theme::kBodySize;
    engine::Color color = theme::kCream;
    ui::Align align = ui::Align::Center;
    /// Start is the top.
    ui::Align vertical = ui::Align::Center;
    bool bold = false;
    bool wrap = false;
    /// For text over the world or the backdrop.
    bool outlined = false;
};

/// Text that is too long shrinks, then ends in "…".
ui::Text& Label(Parent parent, std::string name, const Place& place, std::string text,
                const LabelStyle& style = {});
ui::Text& MakeLabel(engine::Object& object, const Place& place, std::string text,
                    const LabelStyle& style = {});

struct Words {
    std::string chinese;
    /// May be empty.
    std::string english;
};

/// Chinese in bold over a small English line, as the children "Text" and "English". Returns the Chinese.
/// It needs a height of about 1.8 times the size.
ui::Text& Caption(Parent parent, std::string name, const Place& place, const Words& words,
                  const LabelStyle& style = {.size = theme::kHeadingSize});

// Controls

enum class Tone { Secondary, Main, Danger };

struct ButtonStyle {
    /// The icon or the words may be left out.
    std::string icon;
    Words words;
    Tone tone = Tone::Secondary;
    /// Works the button, and is shown on it.
    std::optional<Key> key;
};

/// Its children are "Icon" and "Caption"; CaptionOf() finds the Chinese text for code that changes it.
ui::Button& IconButton(Parent parent, std::string name, const Place& place, const ButtonStyle& style);
ui::Text& CaptionOf(const ui::Button& button);
/// For the heads-up display; `place` is square. Words go under the icon.
ui::Button& RoundButton(Parent parent, std::string name, const Place& place, const ButtonStyle& style);
/// A dark disc over a round button's face, for a cool-down to set the fill amount of.
ui::Image& CooldownShade(const ui::Button& roundButton, std::string name);
/// On the upper right corner of `panel`. Escape works it.
ui::Button& CloseButton(Parent panel, std::string name = "Close");
/// Makes a template's own root a card that is pressed as a whole.
ui::Button& MakeCardButton(engine::Object& object, const Place& place = Fill());
/// A small key cap, for a control that is not a button.
engine::Object& KeyHint(Parent parent, Vec2 anchor, Vec2 offset, const std::string& keyName);

/// A sunken track with a coloured fill.
ui::Slider& Bar(Parent parent, std::string name, const Place& place, engine::Color color = theme::kOrange);

/// `decorate` adds to each line of the open list, whose children are "Swatch" (a clear Image) and "Label".
/// The box itself has such a "Swatch" behind its caption.
ui::Dropdown& DropdownBox(Parent parent, std::string name, const Place& place, engine::Builder decorate = {});

ui::InputField& InputBox(Parent parent, std::string name, const Place& place, std::string placeholder = {});

struct GridStyle {
    Vec2 cellSize{200, 120};
    Vec2 spacing{16, 16};
    ui::ScrollView::Axis axis = ui::ScrollView::Axis::Vertical;
};

/// A see-through scroll view. Items go under `content->Self()`, which has the GridLayout, and need a Rect.
ui::ScrollView& ScrollGrid(Parent parent, std::string name, const Place& place, const GridStyle& style = {});

}  // namespace content
