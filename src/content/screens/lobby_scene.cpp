/*
 * Assembles the lobby scene and registers it, along with the bag item's template. BuildLobby puts
 * the Lobby component on the canvas, and each helper then builds one region of the stage, stores
 * in that component the widgets it will need, and binds clicks to its methods. The pop-up panels
 * come afterwards and hang from the canvas instead of the stage. Their order is fixed by what they
 * take: the character screen needs the player panel, and the gem shop needs the character screen.
 */
#include "content/screens/furniture.h"
#include "content/screens/lobby_panels.h"
#include "content/screens/screens.h"
#include "content/sound/scene_sound.h"
#include "engine/core/scene.h"
#include "screens/characters/select_role_panel.h"
#include "screens/lobby/lobby.h"
#include "screens/lobby/room_item.h"
#include "screens/mode_summary.h"

namespace content {
namespace {

using engine::Object;

/// The left edge of the room list and of the buttons under it.
constexpr float kRightSide = 376;

// The root carries the rectangle, the component and the button, and everything visible sits on the
// face. In the 280 by 90 cells of RoomList the face measures 280 + 84 = 364 by 90 + 16 = 106, so
// the cell size and these negative insets have to change together.
void BuildRoomItem(Object& object) {
    object.Add<ui::Rect>();
    auto& room = object.Add<RoomItem>();
    object.Add<ui::Button>().onClick.Add(room, &RoomItem::IntoRoomRequestEvent);

    // The lobby leaves wide gaps between the cells, which the face grows into.
    const auto& face = Panel(object, "Face", Inset(-42, -8, -42, -8), Surface::Card);
    room.modeImage = Picture(face, "Emblem", At(kLeft, {14, 3}, {76, 76}));
    room.roomNameText =
        Label(face, "Name", Inset(102, 12, 14, 54), "", {.align = ui::Align::Start, .bold = true});
    Icon(face, "Players", At(kBottomLeft, {100, 20}, {28, 28}), "people");
    room.roleCountText = Label(face, "Count", At(kBottomLeft, {134, 18}, {76, 32}), "",
                               {.size = 24, .color = theme::kGold, .align = ui::Align::Start, .bold = true});

    // Both tags take the same corner. Only "Playing" is kept by the room, since "Join" stays where
    // it is and gets covered, which is why "Playing" is added second.
    const auto state = [&](const char* name, const char* words, engine::Color color) -> Object& {
        auto& tag = Panel(face, name, At(kBottomRight, {-14, 18}, {136, 32}), Surface::Tinted);
        tag.color = color;
        Label(tag, "Text", Fill(2), words, {.size = 17, .color = theme::kInk, .bold = true});
        return tag.Self();
    };
    state("Join", "加入 Join", theme::kGreen);
    room.playingMark = state("Playing", "游戏中 Playing", theme::kMuted);
}

Object& EmptyHint(Parent list) {
    Object& hint = Group(list, "EmptyHint");
    // The centres fall at -112, 0 and 112. These steps are exact in a float, so the test for 0
    // finds the middle picture, which is 120 wide against 84 for its neighbours.
    float x = -112;
    for (const char* scene : {"Team", "Melee", "Hat"}) {
        Picture(hint, scene, At(kCenter, {x, 92}, Vec2(x == 0 ? 120 : 84)), ModePicture(scene));
        x += 112;
    }
    Caption(hint, "Title", At(kCenter, {0, -8}, {760, 64}), {"还没有房间", "No rooms yet"});
    Label(hint, "Advice", At(kCenter, {0, -92}, {780, 70}),
          "一个人？先玩教学，和陪练过招。有朋友？创建一个房间。\n"
          "On your own? Play the tutorial. With friends? Create a room.",
          {.size = 22, .color = theme::kMuted});
    return hint;
}

void RoomList(Parent stage, Lobby& lobby) {
    const auto& panel = Panel(stage, "Rooms", Inset(kRightSide, 104, theme::kMargin, 140));
    Heading(panel, TopRow(16, 64, 28), "door", {"房间列表", "Rooms"});
    const auto& well = Panel(panel, "Well", Inset(20, 92, 20, 26), Surface::Well);
    // The hint and the list share the well, and the lobby holds both, so it can show the hint
    // while there are no rooms.
    lobby.emptyHint = EmptyHint(well);
    lobby.roomScroll = ScrollGrid(well, "RoomList", Fill(4), {.cellSize = {280, 90}});
    lobby.roomScroll->content->Self().Require<ui::GridLayout>().padding = 22;
    // No room is built here. The lobby gets a name and a builder, from which entries can be made
    // as rooms turn up.
    lobby.roomItemPrefab = {"Room", BuildRoomItem};
}

void WaysToPlay(Parent stage, Lobby& lobby) {
    // The three buttons fill the 880 exactly: 264, a gap of 12, 264, another gap of 12, then 328.
    Object& row = Group(stage, "Play", At(kBottomLeft, {kRightSide, theme::kMargin}, {880, 104}));
    const auto way = [&](const char* name, const Place& place, const char* scene,
                         const ButtonStyle& style) -> ui::Button& {
        auto& button = IconButton(row, name, place, style);
        // The "play" icon only gives the button an "Icon" child, whose sprite is replaced here.
        // The result of Find is used unchecked, so IconButton has to go on using that name.
        button.Self().Find("Icon")->Require<ui::Image>().sprite = ModePicture(scene);
        return button;
    };
    auto& practice = way("Practice", LeftColumn(0, 264), "Single", {"play", {"自由练习", "Practice"}});
    // This listener sits on the button itself, while the other two ways to play go through the
    // lobby.
    practice.onClick.Add(practice.Self().Add<UISingleItem>(), &UISingleItem::OnClick);
    way("NewRoom", LeftColumn(276, 264), "Team", {"play", {"创建房间", "Create a room"}})
        .onClick.Add(lobby, &Lobby::OnClickShowCreateRoomPanel);
    way("Tutorial", RightColumn(0, 328), "Tutorial",
        {"play", {"开始教学", "Play the tutorial"}, Tone::Main, Key::Enter})
        .onClick.Add(lobby, &Lobby::OnClickTutorial);
}

UIPlayerInfoPanel& PlayerPanel(Parent stage, Lobby& lobby) {
    auto& player = Panel(stage, "Player", At(kTopLeft, {theme::kMargin, -104}, {336, 592}))
                       .Self()
                       .Add<UIPlayerInfoPanel>();
    player.roleImage = Portrait(player, At(kTop, {0, -104}, {256, 256}));
    player.playerName = Label(player, "Name", TopRow(20, 46, 24), "", {.size = 32, .bold = true});
    player.rank = Label(player, "Rank", TopRow(66, 30, 24), "", {.size = 22, .color = theme::kGold});
    // The panel is passed twice: as the parent of the bars and as the StatBars that receives them.
    // The bars span 370 to 466 from the top, and the button below starts at 592 - 26 - 84 = 482.
    AddStatBars(player, kTop, {0, -370}, player);
    IconButton(player, "Characters", BottomRow(26, 84, 28),
               {.icon = "person", .words = {"选择角色", "Characters"}})
        .onClick.Add(lobby, &Lobby::OnClickShowRoleSelectPanel);
    return player;
}

void TopBar(Parent stage, Lobby& lobby) {
    Heading(stage, At(kTopLeft, {32, -20}, {300, 68}), "flag", {"大厅", "Lobby"});
    // Counts places from the right edge: a step of 180 for a width of 168 leaves 12 between tabs.
    // It returns the click listeners, so that each line below needs to name only its handler.
    const auto tab = [&](float fromRight, const std::string& icon, const Words& words) -> ui::Listeners& {
        const Place place = At(kTopRight, {-theme::kMargin - fromRight * 180, -20}, {168, 72});
        return IconButton(stage, "Open" + words.english, place, {.icon = icon, .words = words}).onClick;
    };
    tab(2, "bag", {"背包", "Bag"}).Add(lobby, &Lobby::OnClickShowRoleInfoPanel);
    tab(1, "shop", {"商店", "Shop"}).Add(lobby, &Lobby::OnClickShowMall);
    tab(0, "link", {"账号", "Account"}).Add(lobby, &Lobby::OnClickShowBindAccount);
}

void BuildLobby(Object& root) {
    AddSoundManager(root);
    Object& canvas = Screen(root, "Lobby");
    auto& lobby = canvas.Add<Lobby>();
    canvas.Add<LobbyUIEvent>();

    Backdrop(canvas);
    Object& stage = Stage(canvas);
    TopBar(stage, lobby);
    auto& player = PlayerPanel(stage, lobby);
    RoomList(stage, lobby);
    WaysToPlay(stage, lobby);

    lobby.createRoomPanel = CreateRoomPanel(canvas);
    lobby.roleInfoPanel = ProfilePanel(canvas);
    lobby.bindAccount = BindAccountPanel(canvas);
    auto& characters = CharacterScreen(canvas, player);
    lobby.selectRolePanel = characters.Self();
    // The lobby and the character screen both get the same shop, so either can open it and there
    // is one state to keep.
    lobby.mallObj = characters.addGemPanel = GemPanel(canvas, characters);
}

}  // namespace

// Scenes and templates are found by these strings, so whoever loads them has to use the same
// spelling.
void RegisterLobby() {
    engine::RegisterScene("Lobby", BuildLobby);
    engine::RegisterTemplate("Prefab/UI/InfoItem", BuildBagItem);
}

}  // namespace content
