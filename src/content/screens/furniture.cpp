/*
 * Holds the pieces that several screens share: the stage, headings, hints, purses, portraits, stat
 * bars and popup windows. Most of them put a group or panel at the given place and fill it with
 * icons and labels, and return the part that a caller has to update later. The stat bars are
 * instead written into the StatBars that the caller passes. A popup is made in two steps:
 * PopupLayer gives the hidden layer, and Window then fills the Popup component on it.
 */
#include "content/screens/furniture.h"

#include "engine/core/screen.h"

namespace content {
namespace {

using engine::Object;

constexpr float kStatRow = 32;

UISlider& StatBar(Parent parent, UISlider::ESlider type, const Words& words, engine::Color color) {
    // The number of the type sets the row: type 2 starts at 2 * 32 = 64. AddStatBars makes room
    // for three rows, so the types it uses have to be numbered from 0 to 2.
    Object& row = Group(parent, words.english, TopRow(kStatRow * static_cast<float>(type), kStatRow));
    Label(row, "Name", LeftColumn(0, 44), words.chinese,
          {.size = 20, .align = ui::Align::Start, .bold = true});
    Label(row, "English", LeftColumn(46, 60), words.english,
          {.size = 15, .color = theme::kMuted, .align = ui::Align::Start});

    const auto& well = Panel(row, "Well", At(kRight, {0, 0}, {166, 22}), Surface::Well);
    Object& track = Group(well, "Track", Fill(3));
    auto& reach = Icon(track, "Max", Fill(), "bar_fill");
    reach.color = engine::WithAlpha(color, 0.33f);
    // A child of the paler bar and not of the track, so its fill is a share of that bar. If the
    // paler one takes half the track, a fill of one half ends at a quarter of the track.
    auto& start = Icon(reach, "Min", Fill(), "bar_fill");
    start.color = color;

    auto& bar = row.Add<UISlider>();
    bar.Type = type;
    bar.defaultSlider = track.Require<ui::Rect>();
    bar.maxSlider = ui::RectOf(reach);
    // The slider sits on the paler bar and moves the solid one within it.
    bar.minSlider = reach.Self().Add<ui::Slider>();
    bar.minSlider->fill = ui::RectOf(start);
    return bar;
}

}  // namespace

Object& Stage(Parent canvas) {
    return Group(canvas, "Stage", Centered(engine::kReferenceScreen));
}

void Heading(Parent parent, const Place& place, std::string_view icon, const Words& words) {
    Object& heading = Group(parent, "Heading", place);
    Icon(heading, "Icon", LeftColumn(0, 52), icon);
    Caption(heading, "Title", Inset(66, 0, 0, 0), words,
            {.size = theme::kHeadingSize, .align = ui::Align::Start, .outlined = true});
}

void Hint(Parent parent, const Place& place, std::string text) {
    Label(Panel(parent, "Hint", place, Surface::Glass), "Text", Inset(16, 2, 16, 2), std::move(text),
          {.size = theme::kSmallSize});
}

ui::Text& Purse(Parent parent, std::string name, const Place& place, std::string_view icon) {
    const auto& pill = Panel(parent, std::move(name), place, Surface::Well);
    Icon(pill, "Icon", At(kLeft, {12, 0}, {40, 40}), icon);
    return Label(pill, "Amount", Inset(62, 0, 14, 0), "", {.align = ui::Align::Start, .bold = true});
}

ui::Image& Portrait(Parent parent, const Place& place) {
    Object& frame = Group(parent, "Portrait", place);
    // The negative inset lets the rays reach 10 beyond the frame on each side. They are added
    // before the figure, which belongs in front.
    Icon(frame, "Sunburst", Fill(-10), "sunburst").color = theme::kSky;
    return Picture(frame, "Figure", Fill());
}

void AddStatBars(Parent parent, Vec2 anchor, Vec2 offset, StatBars& bars) {
    using enum UISlider::ESlider;
    Object& rows = Group(parent, "Stats", At(anchor, offset, {272, 3 * kStatRow}));
    bars.power = StatBar(rows, Power, {"威力", "Power"}, theme::kOrange);
    bars.count = StatBar(rows, Count, {"炸弹", "Bombs"}, theme::kSky);
    bars.speed = StatBar(rows, Speed, {"速度", "Speed"}, theme::kGreen);
}

Object& PopupLayer(Parent canvas, std::string name) {
    Object& layer = Mask(canvas, std::move(name));
    layer.SetActive(false);
    return layer;
}

Object& Window(Popup& popup, Vec2 size, std::string_view icon, const Words& title) {
    Object& window = Panel(popup, "Window", Centered(size)).Self();
    Heading(window, TopRow(22, 64, 36), icon, title);
    // The button closes the popup that was passed in, and the popup, not this window, decides what
    // closing means.
    CloseButton(window).onClick.Add(popup, &Popup::OnClickClose);
    return window;
}

}  // namespace content
