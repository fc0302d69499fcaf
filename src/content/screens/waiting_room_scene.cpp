/*
 * Assembles the waiting room, where up to eight players pick a team and get ready, and registers
 * it as a scene. BuildWaitingRoom puts UIInRoomPanel on the canvas and fills its fields from the
 * helpers. Each of the two rows is built in two layers: open seats behind, and player cards in
 * front that start disabled. The size of room.seats doubles as the running number of the cards, so
 * the top row has to be built before the bottom one.
 */
#include "content/match/hud.h"
#include "content/screens/furniture.h"
#include "content/screens/screens.h"
#include "content/sound/scene_sound.h"
#include "engine/core/scene.h"
#include "screens/room/in_room_panel.h"

namespace content {
namespace {

using engine::Object;

constexpr int kSlotsPerRow = 4;

// Splits a row into equal shares: column 1 of 4 runs from 0.25 to 0.5 of the width. Seats and
// cards both use it, which keeps each card exactly over its seat.
Place SlotPlace(int column) {
    constexpr float kShare = 1.0f / kSlotsPerRow;
    return Share({column * kShare, 0}, {(column + 1) * kShare, 1}, 7);
}

/// Team colours are pure, and would glare as large fields without this wash.
void Soften(ui::Image& teamColor) {
    // The wash is a child and leaves the image's own colour alone, so that colour can change later
    // without undoing it. Call this before adding children that should stay unwashed, such as a
    // caption.
    Panel(teamColor, "Wash", Fill(), Surface::Tinted).color = engine::Rgb(0xB4DCC8, 0.42f);
}

Object& Seat(Parent row, int column) {
    const auto& seat = Panel(row, "Seat", SlotPlace(column), Surface::Well);
    Icon(seat, "Icon", At(kCenter, {0, 30}, {72, 72}), "person").color.a = 0.25f;
    Caption(seat, "Caption", At(kCenter, {0, -44}, {240, 48}), {"等待加入", "Open seat"},
            {.size = 22, .color = engine::WithAlpha(theme::kMuted, 0.7f)});
    return seat.Self();
}

// One badge serves both states. The two looks pair a colour with a sprite, so that switching
// between host and ready means applying another look instead of swapping widgets.
void AddBadge(InRoomItem& slot) {
    slot.readyPanel = Panel(slot, "Badge", At(kTopRight, {-14, -16}, {116, 40}), Surface::Tinted);
    slot.readyIcon = Picture(*slot.readyPanel, "Icon", At(kLeft, {8, 0}, {30, 30}));
    slot.readyText = Label(*slot.readyPanel, "Text", Inset(38, 0, 6, 0), "",
                           {.size = 22, .color = theme::kInk, .bold = true});
    slot.hostLook = {theme::kGold, UiSprite("crown")};
    slot.readyLook = {theme::kGreen, UiSprite("check")};
}

void Slot(Parent row, int number) {
    // The number runs over both rows and the remainder gives the column: number 5 becomes "Slot5"
    // in column 1.
    auto& card = Panel(row, "Slot" + std::to_string(number), SlotPlace(number % kSlotsPerRow), Surface::Card);
    auto& slot = card.Self().Add<InRoomItem>();
    slot.teamColor = Panel(slot, "Team", Inset(9, 9, 9, 76), Surface::Tinted);
    Soften(*slot.teamColor);
    // The sunburst starts 21 pixels left of the team panel, and the clip trims it to the panel's
    // shape. The figure below is a child of the slot instead, so the clip does not cut it.
    slot.teamColor->Self().Add<ui::Clip>();
    Icon(*slot.teamColor, "Sunburst", At(kLeft, {-21, 0}, {200, 200}), "sunburst");
    slot.roleImage = Picture(slot, "Figure", At(kTopLeft, {16, -4}, {144, 144}));
    slot.name = Label(slot, "Name", BottomRow(38, 36, 14), "", {.bold = true});
    slot.rank = Label(slot, "Rank", BottomRow(14, 26, 14), "", {.size = 18, .color = theme::kGold});
    AddBadge(slot);

    auto& you = Panel(slot, "You", At(kBottomRight, {-14, 84}, {88, 32}), Surface::Tinted);
    you.color = theme::kCream;
    Label(you, "Text", Fill(2), "我 You", {.size = 18, .color = theme::kInk, .bold = true});
    slot.localMark = you.Self();
    // Has to come last, when all the fields above are set. Earlier it would run on a half-built
    // slot.
    slot.Disable();
}

/// Returns the parent of the row's slots.
Object& SlotRow(Parent hall, UIInRoomPanel& room, std::string name, const Place& place) {
    // The seats' group is created before the slots' group in the same place, so that the cards lie
    // over the open seats.
    Object& seats = Group(hall, "Seats", place);
    Object& slots = Group(hall, std::move(name), place);
    for (int column = 0; column < kSlotsPerRow; ++column) {
        // The size is read before the new seat is added, so the top row gets 0 to 3 and the bottom
        // row 4 to 7. With these two lines swapped, the numbers would start at 1 and the columns
        // would shift.
        Slot(slots, static_cast<int>(room.seats.size()));
        room.seats.emplace_back(Seat(seats, column));
    }
    return slots;
}

ModeSummary& ModeBanner(Parent stage) {
    auto& summary =
        Panel(stage, "Mode", Inset(124, 18, theme::kMargin, 618), Surface::Glass).Self().Add<ModeSummary>();
    summary.picture = Picture(summary, "Emblem", At(kLeft, {16, 0}, {72, 72}));
    summary.title = Label(summary, "Title", LeftColumn(102, 240), "",
                          {.size = theme::kHeadingSize, .align = ui::Align::Start, .bold = true});
    summary.goal = Label(summary, "Goal", Inset(350, 6, 24, 6), "", {.size = 22, .align = ui::Align::End});
    return summary;
}

// DropdownBox takes this to dress an option line. It relies on children named "Swatch" and
// "Label", and neither lookup is checked.
void ShowOptionAsSwatch(Object& line) {
    auto& option = line.Add<DropdownColorItem>();
    option.img = line.Find("Swatch")->Require<ui::Image>();
    Soften(*option.img);
    option.colorLab = line.Find("Label")->Require<ui::Text>();
}

UISelectTeamColor& TeamSelector(Parent stage) {
    auto& dropdown =
        DropdownBox(stage, "TeamSelector", At(kBottomRight, {-344, 24}, {240, 84}), ShowOptionAsSwatch);
    // The choice is shown by the swatch's colour, so the dropdown's own caption is hidden and a
    // fixed "My team" is written over the swatch.
    dropdown.caption->Self().SetActive(false);
    auto& selector = dropdown.Self().Add<UISelectTeamColor>();
    selector.CaptionBackgroud = dropdown.Self().Find("Swatch")->Require<ui::Image>();
    Soften(*selector.CaptionBackgroud);
    Caption(*selector.CaptionBackgroud, "Caption", Fill(), {"我的队伍", "My team"},
            {.size = 24, .outlined = true});
    dropdown.onValueChanged.Add(selector, &UISelectTeamColor::OnChangeItem);
    return selector;
}

void BuildWaitingRoom(Object& root) {
    AddSoundManager(root);
    Object& canvas = Screen(root, "WaitingRoom");
    auto& room = canvas.Add<UIInRoomPanel>();

    Backdrop(canvas);
    Object& stage = Stage(canvas);
    QuitButton(stage);
    room.summary = ModeBanner(stage);

    Object& hall = Group(Panel(stage, "Hall", Inset(theme::kMargin, 114, theme::kMargin, 118)), "Rows",
                         Inset(14, 12, 14, 20));
    // Shares count upwards from the bottom, so 0.5 to 1 is the upper half.
    room.topItems = SlotRow(hall, room, "TopRow", Share({0, 0.5f}, {1, 1}));
    room.bottomItems = SlotRow(hall, room, "BottomRow", Share({0, 0}, {1, 0.5f}));

    Hint(stage, At(kBottomLeft, {theme::kMargin, 28}, {652, 78}),
         "需要至少两方玩家，全员准备后由房主开始\nNeeds two sides or more. The host starts when all are "
         "ready.");
    room.selectTeam = TeamSelector(stage);

    auto& ready =
        IconButton(stage, "Ready", At(kBottomRight, {-theme::kMargin, 20}, {300, 88}),
                   {.icon = "play", .words = {"准 备", "Ready"}, .tone = Tone::Main, .key = Key::Enter});
    ready.onClick.Add(room, &UIInRoomPanel::OnClickReady);
    // The button's two languages are separate texts, and the panel needs both to change the
    // wording as a whole.
    room.readyBtnTxt = CaptionOf(ready);
    room.readyBtnEnglish = ready.Self().Find("English")->Require<ui::Text>();
}

}  // namespace

void RegisterWaitingRoom() {
    engine::RegisterScene("InRoom", BuildWaitingRoom);
}

}  // namespace content
