/*
 * Builds the screen on which a player looks through the characters, buys them and chooses one.
 * CharacterScreen makes the hidden layer with its heading, purses and scrolling row, and gives
 * SelectRolePanel the builder for a card. BuildCard fills a SelectRoleItem with the parts it has
 * to update and connects the clicks to it. A card is built with its offer and both its marks,
 * whatever the state of the character.
 */
#include "content/screens/furniture.h"
#include "content/screens/lobby_panels.h"
#include "engine/core/screen.h"
#include "screens/characters/select_role_panel.h"

namespace content {
namespace {

using engine::Object;

// Shared by both marks. The buy buttons are also 22 above the edge and 68 high, so the foot of a
// card keeps its line in every state.
const Place kCardFoot = BottomRow(22, 68, 16);

/// Returns the price, which is the button's own child.
ui::Text& BuyButton(Parent block, std::string name, const Place& place, std::string_view icon, Tone tone) {
    const auto& button = IconButton(block, std::move(name), place, {.tone = tone});
    Icon(button, "Icon", At(kLeft, {14, 4}, {36, 36}), icon);
    return Label(button, "Price", Inset(50, 0, 12, 8), "", {.bold = true, .outlined = true});
}

void AddOffer(Parent face, SelectRoleItem& card) {
    Object& block = Group(face, "Offer");
    Icon(block, "Lock", At(kTopRight, {-14, -62}, {40, 40}), "lock");
    card.gemPriceTxt =
        BuyButton(block, "GemBuy", At(kBottomLeft, {16, 22}, {132, 68}), "gem", Tone::Secondary);
    card.goldPriceTxt =
        BuyButton(block, "GoldBuy", At(kBottomRight, {-16, 22}, {132, 68}), "gold", Tone::Main);
    // BuyButton returns the price, and its parent is the button that takes the click. An object
    // put between the two would make Require look in the wrong place.
    card.gemPriceTxt->Self().Parent()->Require<ui::Button>().onClick.Add(card,
                                                                         &SelectRoleItem::OnClickGemBuy);
    card.goldPriceTxt->Self().Parent()->Require<ui::Button>().onClick.Add(card,
                                                                          &SelectRoleItem::OnClickGoldBuy);
}

void AddMarks(Parent face, SelectRoleItem& card) {
    card.ownedMark = Panel(face, "Owned", kCardFoot, Surface::Well).Self();
    Caption(*card.ownedMark, "Caption", Fill(), {"点击选择", "Tap to choose"}, {.size = 24});

    auto& chosen = Panel(face, "Chosen", kCardFoot, Surface::Tinted);
    chosen.color = theme::kGreen;
    Icon(chosen, "Icon", At(kLeft, {52, 0}, {38, 38}), "check");
    Caption(chosen, "Caption", Inset(40, 0, 0, 0), {"已选择", "Chosen"}, {.size = 24, .color = theme::kInk});
    card.selectedMark = chosen.Self();
    // Only this mark starts hidden; the builder leaves the other mark and the offer active.
    card.selectedMark->SetActive(false);
}

void BuildCard(Object& object) {
    // The card's own image shows as a rim round its face, light when it is selected.
    auto& rim = MakePanel(object, Fill());
    rim.sprite = UiSprite("card_rim");
    // The same colour that an unselected card has, so a new card looks right before anything is
    // selected.
    rim.color = SelectRoleItem::unselectColor;
    auto& card = object.Add<SelectRoleItem>();
    auto& button = object.Add<ui::Button>();
    button.whenNotInteractable = {};
    button.onClick.Add(card, &SelectRoleItem::OnClickSelected);

    // Leaves 4 free at the sides, 5 at the top and nothing at the bottom; the rim shows in that
    // strip.
    const auto& face = Panel(object, "Face", Inset(4, 5, 4, 0));
    card._roleImage = Portrait(face, At(kTop, {0, -54}, {204, 204}));
    card._roleName = Label(face, "Name", TopRow(14, 42, 14), "", {.size = 28, .bold = true});
    const auto& skill = Panel(face, "Skill", TopRow(262, 68, 16), Surface::Well);
    Icon(skill, "Icon", At(kLeft, {8, 0}, {36, 36}), "bolt");
    card.skillTxt = Label(skill, "Text", Inset(50, 4, 6, 4), "", {.size = 18, .align = ui::Align::Start});
    // The parts are stacked by hand: portrait from 54 to 258, skill from 262 to 330, bars from 337
    // to 433. A change in one height has to be carried on to those below.
    AddStatBars(face, kTop, {0, -337}, card);
    AddMarks(face, card);
    AddOffer(face, card);
}

/// Cards are a third of the viewport wide. It is narrower than the screen, and they are drawn beyond it, so
/// that the row visibly goes on.
Object& CardRow(Parent screen) {
    constexpr Vec2 kViewport{936, 670};
    const auto& view = ScrollGrid(screen, "Cards", {kLeft, kRight, {0, -308}, {0, 262}},
                                  {.spacing = {16, 0}, .axis = ui::ScrollView::Axis::Horizontal});
    Object& content = view.content->Self();
    Object& viewport = *content.Parent();
    viewport.Require<ui::Clip>().SetEnabled(false);
    // Assigns only the Place within the Rect; the cast leaves the rest of the component untouched.
    static_cast<Place&>(viewport.Require<ui::Rect>()) = Centered(kViewport);
    // The subtracted part is the strip between the viewport and the edge of the reference screen.
    // Where it is wider than the margin, the padding is negative and the first card starts outside
    // the viewport, one margin from the screen's edge. With a screen of 1280 and a margin of 24,
    // say, the strip is 172 and the padding -148.
    content.Require<ui::GridLayout>().padding =
        theme::kMargin - (engine::kReferenceScreen.x - kViewport.x) / 2;
    // The thumb's parent is the bar it runs in, so this hides both.
    view.thumb->Self().Parent()->SetActive(false);
    return content;
}

}  // namespace

SelectRolePanel& CharacterScreen(Parent canvas, UIPlayerInfoPanel& playerPanel) {
    // The layer is inactive from the start, so the screen is complete before it is first shown.
    auto& screen = PopupLayer(canvas, "CharacterScreen").Add<SelectRolePanel>();
    Backdrop(screen);
    screen.playerInfoPanel = playerPanel;
    screen.itemPrefab = {"Card", BuildCard};

    Object& stage = Stage(screen);
    Hint(stage, At(kBottom, {0, 8}, {560, 40}), "左右拖动查看全部角色  Drag or scroll to see them all");
    // Goes on the screen and not on the stage, unlike the heading and the purses, since the row
    // runs beyond the middle part.
    screen._content = CardRow(screen);

    IconButton(stage, "Done", At(kTopLeft, {24, -20}, {180, 72}),
               {.icon = "back", .words = {"返回", "Back"}, .tone = Tone::Main, .key = Key::Escape})
        .onClick.Add(screen, &SelectRolePanel::OnClickClose);
    Heading(stage, At(kTopLeft, {232, -20}, {420, 68}), "person", {"选择角色", "Choose your character"});
    screen.goldTxt = Purse(stage, "Gold", At(kTopRight, {-292, -26}, {180, 56}), "gold");
    screen.gemTxt = Purse(stage, "Gems", At(kTopRight, {-96, -26}, {180, 56}), "gem");
    IconButton(stage, "AddGems", At(kTopRight, {-24, -22}, {64, 68}), {.icon = "plus"})
        .onClick.Add(screen, &SelectRolePanel::OnClickShowGemPanel);
    return screen;
}

}  // namespace content
