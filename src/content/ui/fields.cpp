/*
 * Builds the controls that take typed text, offer a choice or scroll. Each function first makes
 * the visible children with the builders of widgets.h, then hands them to the engine component
 * through its fields, such as label, caption, content and thumb. The dropdown's open list is
 * itself a ScrollGrid, built by BuildOptionList.
 */
#include "content/ui/widgets.h"

namespace content {
namespace {

using engine::Object;

// The thickness of the scroll track, which the thumb fills.
constexpr float kThumbWidth = 6;
constexpr float kFieldPadding = 20;

// Starts fully transparent, so nothing shows until other code sets its colour.
void AddSwatch(Parent parent, const Place& place) {
    Panel(parent, "Swatch", place, Surface::Tinted).color = engine::WithAlpha(engine::kWhite, 0);
}

void BuildOptionList(Object& list) {
    MakePanel(list, Fill());
    const auto& view = ScrollGrid(list, "Options", Inset(12, 8, 12, 14), {{0, theme::kTouchSize}, {0, 2}});
    // GridStyle has no padding, so it is set on the grid after ScrollGrid has made it.
    view.content->Self().Require<ui::GridLayout>().padding = 4;
}

}  // namespace

ui::Dropdown& DropdownBox(Parent parent, std::string name, const Place& place, engine::Builder decorate) {
    auto& dropdown =
        MakePanel(parent.object.AddChild(std::move(name)), place, Surface::Card).Self().Add<ui::Dropdown>();
    AddSwatch(dropdown, Inset(10, 10, 56, 15));
    // The right inset of 60 keeps the words clear of the arrow, which covers 16 to 46 from the
    // right edge.
    dropdown.caption =
        Label(dropdown, "Label", Inset(kFieldPadding, 0, 60, 5), "", {.size = 28, .bold = true});
    Icon(dropdown, "Arrow", At(kRight, {-16, 2}, {30, 30}), "chevron");
    dropdown.listTemplate = {"List", BuildOptionList};
    // The lambda owns `decorate`, because it is kept in the template after this function has
    // returned. `decorate` runs last, when the swatch and label are there to be found, and may be
    // empty.
    dropdown.optionTemplate = {"Option", [decorate = std::move(decorate)](Object& line) {
                                   MakeCardButton(line).whenHovered.brightness = 1.3f;
                                   AddSwatch(line, Inset(10, 10, 10, 15));
                                   Label(line, "Label", Inset(12, 0, 12, 5), "");
                                   if (decorate) decorate(line);
                               }};
    return dropdown;
}

ui::InputField& InputBox(Parent parent, std::string name, const Place& place, std::string placeholder) {
    auto& field = Icon(parent, std::move(name), place, "field").Self().Add<ui::InputField>();
    Object& window = Group(field, "Window", Inset(kFieldPadding, 4, kFieldPadding, 2));
    window.Add<ui::Clip>();

    LabelStyle style{.size = 30, .color = theme::kNavy, .align = ui::Align::Start};
    field.label = Label(window, "Text", Fill(), "", style);
    // Typed text keeps its full size, where other labels shrink; the window's Clip cuts off what
    // does not fit.
    field.label->format.leastScale = 1;
    // The typed text has already taken its values from `style`, so these changes reach the
    // placeholder alone.
    style.size = theme::kBodySize;
    style.color.a = 0.45f;
    field.placeholder = Label(window, "Placeholder", Inset(6, 0, 0, 0), std::move(placeholder), style).Self();

    const auto mark = [&](const char* markName, const Place& markPlace) -> ui::Rect& {
        auto& image = Picture(window, markName, markPlace);
        image.color = engine::Rgb(0xE8700F);
        return ui::RectOf(image);
    };
    // Both marks start with no width. The caret reaches 18 below the middle, and this line covers
    // 18 to 20 below it, just under the caret.
    field.compositionMark = mark("Composition", At(kLeft, {0, -19}, {0, 2}));
    field.caretMark = mark("Caret", At(kLeft, {0, 0}, {0, 36}));
    return field;
}

ui::ScrollView& ScrollGrid(Parent parent, std::string name, const Place& place, const GridStyle& style) {
    const bool vertical = style.axis == ui::ScrollView::Axis::Vertical;
    auto& view = Group(parent, std::move(name), place).Add<ui::ScrollView>();
    view.axis = style.axis;

    Object& window = Group(view, "Viewport");
    window.Add<ui::Clip>();
    // The content spans the window across the scroll axis and starts with no extent along it.
    auto& grid = Group(window, "Content", vertical ? TopRow(0, 0) : LeftColumn(0, 0)).Add<ui::GridLayout>();
    grid.cellSize = style.cellSize;
    grid.spacing = style.spacing;
    grid.flow = vertical ? ui::GridLayout::Flow::Rows : ui::GridLayout::Flow::OneRow;
    grid.fitToCells = true;
    view.content = ui::RectOf(grid);

    // The track hangs from the view, not the window, so it is neither clipped nor moved with the
    // content.
    Object& track =
        Group(view, "Track", vertical ? RightColumn(2, kThumbWidth, 6) : BottomRow(2, kThumbWidth, 6));
    auto& thumb = Panel(track, "Thumb", Fill(), Surface::Tinted);
    thumb.color = engine::WithAlpha(theme::kCream, 0.45f);
    view.thumb = ui::RectOf(thumb);
    return view;
}

}  // namespace content
