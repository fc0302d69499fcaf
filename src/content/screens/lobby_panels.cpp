/*
 * Builds the lobby's pop-up panels and the items that fill two of them, and leaves the behaviour
 * to components. Each panel follows one path: PopupLayer makes a hidden layer, the panel's
 * component is added to it, Window frames that component, and the widgets are then stored in the
 * component's fields and their clicks bound to its methods. The layer itself is returned, so that
 * the lobby can hold it. BuildGemPack and BuildBagItem instead furnish an object that is handed to
 * them.
 */
#include "content/screens/lobby_panels.h"

#include "content/screens/furniture.h"
#include "screens/characters/add_gem.h"
#include "screens/lobby/bind_account.h"
#include "screens/lobby/create_room_panel.h"
#include "screens/lobby/role_info_panel.h"

namespace content {
namespace {

using engine::Object;

// GemPanel gives this builder to the shop as its itemPrefab. The name starts empty and the price
// as a bare currency sign, so a pack says nothing useful until its fields are filled in.
void BuildGemPack(Object& object) {
    MakePanel(object, Fill(), Surface::Card);
    auto& pack = object.Add<UIAddGemItem>();
    pack.itemName = Label(object, "Name", TopRow(16, 40, 14), "", {.bold = true});
    pack.itemImg = Portrait(object, At(kTop, {0, -58}, {190, 190}));
    pack.buyBtn = IconButton(object, "Buy", BottomRow(20, 68, 36), {.words = {"￥", ""}});
    pack.buyBtn->onClick.Add(pack, &UIAddGemItem::OnClickBuy);
    pack.priceText = CaptionOf(*pack.buyBtn);
}

}  // namespace

Object& CreateRoomPanel(Parent canvas) {
    auto& form = PopupLayer(canvas, "CreateRoomPanel").Add<UICreateRoomPanel>();
    Object& window = Window(form, {680, 520}, "plus", {"创建房间", "New room"});

    Caption(window, "ModeTitle", At(kTopLeft, {40, -112}, {110, 68}), {"模式", "Mode"},
            {.size = theme::kBodySize, .align = ui::Align::Start});
    form.roomsDropdown = DropdownBox(window, "Modes", At(kTopRight, {-36, -108}, {500, 76}));
    form.roomsDropdown->onValueChanged.Add(form, &UICreateRoomPanel::OnChangeMode);

    // This summary gets a picture and a goal but no title widget, so ModeSummary runs here with
    // that field unset. The goal starts at 180, clear of the emblem, which ends at 24 + 132 = 156.
    auto& summary = Panel(window, "Summary", TopRow(200, 176, 36), Surface::Well).Self().Add<ModeSummary>();
    summary.picture = Picture(summary, "Emblem", At(kLeft, {24, 0}, {132, 132}));
    summary.goal = Label(summary, "Goal", Inset(180, 12, 20, 12), "",
                         {.size = 24, .align = ui::Align::Start, .wrap = true});
    form.summary = summary;

    form.createBtn =
        IconButton(window, "Create", At(kBottom, {0, 36}, theme::kButtonSize),
                   {.icon = "check", .words = {"创建", "Create"}, .tone = Tone::Main, .key = Key::Enter});
    form.createBtn->onClick.Add(form, &UICreateRoomPanel::OnClickCreate);
    return form.Self();
}

Object& ProfilePanel(Parent canvas) {
    auto& profile = PopupLayer(canvas, "ProfilePanel").Add<RoleInfoPanel>();
    Object& window = Window(profile, {720, 540}, "bag", {"背包", "Bag"});
    // Two purses of 316 and two margins of 36 leave 720 - 632 - 72 = 16 pixels between them.
    profile.cubeTxt = Purse(window, "Gems", At(kTopLeft, {36, -104}, {316, 60}), "gem");
    profile.goldTxt = Purse(window, "Gold", At(kTopRight, {-36, -104}, {316, 60}), "gold");

    const auto& bag = Panel(window, "Bag", Inset(36, 180, 36, 120), Surface::Well);
    Icon(bag, "EmptyIcon", At(kCenter, {0, 40}, {96, 96}), "bag").color.a = 0.4f;
    Caption(bag, "Empty", At(kCenter, {0, -52}, {500, 56}), {"背包是空的", "Your bag is empty"},
            {.color = theme::kMuted});
    // The cell matches the 96 by 96 that BuildBagItem gives an item, so change both together.
    profile.scrollViewContent = ScrollGrid(bag, "Items", Fill(12), {.cellSize = {96, 96}}).content->Self();

    // The picture stays off at first, and the line beside it holds general advice. That line
    // starts at 128, just past the picture's right edge at 36 + 80 = 116.
    profile.propBigIcon = Picture(window, "PropIcon", At(kBottomLeft, {36, 30}, {80, 80}));
    profile.propBigIcon->Self().SetActive(false);
    profile.propInfoTxt =
        Label(window, "PropInfo", BottomRow(30, 80, 128),
              "比赛赢得金币，用来解锁角色\nWin gold in matches to unlock characters", kNoteStyle);
    return profile.Self();
}

// RegisterLobby registers this as a template, which is why it has to be visible outside this file,
// unlike BuildGemPack.
void BuildBagItem(Object& object) {
    MakePanel(object, Centered({96, 96}), Surface::Card);
    auto& item = object.Add<InfoItem>();
    item.materialBackGround = UiSprite("well");
    item.selectBtn = Picture(object, "Select", Fill(12)).Self().Add<ui::Button>();
    const auto& badge = Panel(object, "Badge", At(kBottomRight, {-2, 4}, {44, 30}), Surface::Glass);
    item.countTxt = Label(badge, "Count", Fill(2), "", {.size = theme::kSmallSize});
}

Object& BindAccountPanel(Parent canvas) {
    auto& binding = PopupLayer(canvas, "BindAccountPanel").Add<UIBindAccount>();
    Object& window = Window(binding, {620, 420}, "link", {"绑定账号", "Link account"});

    // The state is written in dark grey or red, which needs a light ground.
    auto& plate = Panel(window, "Plate", TopRow(108, 84, 36), Surface::Tinted);
    plate.color = theme::kCream;
    binding.infoTxt = Label(plate, "State", Fill(8), "", {.size = 30, .bold = true});
    Label(window, "Note", TopRow(204, 72, 36),
          "需要设备登录平台账号\nNeeds a device that is signed in to a platform account", kNoteStyle);

    // The account's name and the button take the same place, so they are readable only while one
    // of them is hidden.
    const Place foot = At(kBottom, {0, 36}, theme::kButtonSize);
    binding.userNameTxt = Label(window, "UserName", foot, "", {.color = theme::kGold, .bold = true});
    binding.bindBtn =
        IconButton(window, "Bind", foot,
                   {.icon = "link", .words = {"绑定", "Link"}, .tone = Tone::Main, .key = Key::Enter});
    binding.bindBtn->onClick.Add(binding, &UIBindAccount::OnClickBindAcount);
    return binding.Self();
}

Object& GemPanel(Parent canvas, SelectRolePanel& characters) {
    auto& shop = PopupLayer(canvas, "GemPanel").Add<UIAddGem>();
    Object& window = Window(shop, {960, 560}, "gem", {"宝石商店", "Gem shop"});
    // The shop keeps a link back to the character screen, so that screen has to exist before this
    // panel is built.
    shop.rootPanel = characters;
    shop.gemText = Purse(window, "Gems", At(kTopRight, {-72, -26}, {180, 56}), "gem");
    shop.itemPrefab = {"GemPack", BuildGemPack};

    // Three packs fill the shelf, and the gaps between them push the row out to the window's margins.
    Object& shelf = Group(window, "Shelf", Inset(36, 64, 68, 56));
    auto& row = Group(shelf, "Packs").Add<ui::GridLayout>();
    row.flow = ui::GridLayout::Flow::OneRow;
    row.spacing = {16, 0};
    shop.content = row.Self();
    Label(window, "Note", BottomRow(30, 56, 36), "本版本不开放购买\nPurchases are closed in this version",
          kNoteStyle);

    // The mask is a second hidden layer under the shop's own one, not under the canvas, so it
    // belongs to the shop and goes wherever that does.
    shop.mask = PopupLayer(shop, "PaymentMask");
    return shop.Self();
}

}  // namespace content
