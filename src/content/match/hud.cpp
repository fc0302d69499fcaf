/*
 * Builds the widgets of the display and of the result box, and hands them to the components that
 * run them. Hud builds what a match and a practice share. MatchHud and PracticeHud then add the
 * skill button and a quit button, which differ in what they do. Components get their widgets
 * through fields that are filled here, so a widget that is dropped or rebuilt must be assigned
 * again. Texts that start out empty are left for those components to fill.
 */
#include "content/match/hud.h"

#include "match/hud/exit_room_btn.h"
#include "match/hud/game_main_ui.h"
#include "match/hud/result_box.h"
#include "match/hud/skill_btn.h"

namespace content {
namespace {

// The gap between the screen's edge and the widgets along it. Offsets count upward, so it is
// negated for widgets at the top or the right.
constexpr float kEdge = 16;

// Does nothing when pressed: QuitButton and PracticeHud each add their own way to leave.
ui::Button& LeaveButton(Parent canvas) {
    return RoundButton(canvas, "Quit", At(kTopLeft, {kEdge, -kEdge}, Vec2(84)),
                       {.icon = "exit", .key = Key::Escape});
}

/// An icon and a figure on a see-through plate.
ui::Text& Readout(Parent plate, std::string_view icon, float iconSize, std::string text, float textSize) {
    Icon(plate, "Icon", At(kLeft, {14, 0}, Vec2(iconSize)), icon);
    // The figure starts 4 after the icon: with an icon of 38, which spans 14 to 52, the inset is
    // 56.
    return Label(plate, "Value", Inset(iconSize + 18, 0, 14, 0), std::move(text),
                 {.size = textSize, .bold = true});
}

TimeController& Countdown(engine::Object& canvas) {
    auto& timer = canvas.Add<TimeController>();
    // The controller sits on the canvas and holds the plate, so hiding the plate doesn't switch
    // off the controller. This field must be filled first, since the next line puts the readout on
    // that plate.
    timer.timerUI = Panel(canvas, "Countdown", At(kTop, {0, -kEdge}, {184, 60}), Surface::Glass).Self();
    timer.timerLab = Readout(*timer.timerUI, "clock", 38, "", 36);
    return timer;
}

UIWaitRelive& RevivalCountdown(engine::Object& canvas) {
    engine::Object& panel = Panel(canvas, "Revival", At(kBottom, {0, kEdge}, {300, 92})).Self();
    Caption(panel, "Caption", Inset(20, 16, 100, 24), {"复活倒计时", "Next revival"},
            {.size = theme::kBodySize});
    auto& revival = panel.Add<UIWaitRelive>();
    // The figure begins where the caption ends: the panel is 300 wide and the caption leaves 100
    // free on its right, which puts both at 200.
    revival.timeTxt =
        Label(panel, "Value", Inset(200, 8, 16, 16), "", {.size = 48, .color = theme::kGreen, .bold = true});
    // Hidden from the start, with its component on the same object. Whoever shows the countdown
    // has to activate the panel.
    panel.SetActive(false);
    return revival;
}

MissionBox& MissionBanner(engine::Object& canvas) {
    engine::Object& banner = Panel(canvas, "Mission", At(kTop, {0, 0}, {940, 116}), Surface::Glass).Self();
    // The icon and the title below it form a column at the left, with their middles at 66 and 64.
    // The content starts to the right of it, at 132.
    Icon(banner, "Icon", At(kLeft, {42, 20}, Vec2(48)), "flag");
    auto& mission = banner.Add<MissionBox>();
    mission.titleTxt = Label(banner, "Title", At(kLeft, {16, -26}, {96, 40}), "",
                             {.size = 30, .color = theme::kGold, .bold = true});
    mission.contentTxt = Label(banner, "Content", Inset(132, 12, 24, 12), "",
                               {.size = 28, .align = ui::Align::Start, .wrap = true});
    return mission;
}

ui::Button& SkillButton(GameMainUI& hud) {
    // The bomb button spans 40 to 208 from the right edge, so 224 leaves a gap of 16 beside it.
    // Resizing one means moving the other.
    auto& button = RoundButton(hud, "Skill", At(kBottomRight, {-224, 36}, Vec2(120)),
                               {.icon = "bolt", .words = {"技能", "Skill"}, .key = Key::Q});
    auto& skill = button.Self().Add<SkillBtn>();
    skill.mainUI = hud;
    // The shade lies on the button, and its component is what SkillBtn uses to show the cooldown.
    skill.cdComp = CooldownShade(button, "Cooldown").Self().Add<CDComponent>();
    button.onClick.Add(skill, &SkillBtn::OnClick);
    return button;
}

// Leaves out the skill and quit buttons, which the two callers add to the returned display.
GameMainUI& Hud(engine::Object& sceneRoot) {
    engine::Object& canvas = Screen(sceneRoot, "Hud", kHudOrder);
    ui::Image& mask = Picture(canvas, "CameraMask", Fill());
    mask.color = theme::kShade;
    // Stays off until it is wanted. The display can reach it through cameraMask.
    mask.Self().SetActive(false);

    // The countdown is added first, so that it has hidden itself by the time the display starts it.
    TimeController& countdown = Countdown(canvas);
    auto& hud = canvas.Add<GameMainUI>();
    hud.GameTimer = countdown;
    hud.cameraMask = mask;
    hud.pingTimeText =
        Readout(Panel(canvas, "Ping", At(kTopRight, {-kEdge, -kEdge}, {132, 44}), Surface::Glass), "signal",
                26, "0ms", theme::kSmallSize);
    hud.relivePanel = RevivalCountdown(canvas);
    hud.missionBox = MissionBanner(canvas);
    hud.drtButton = Joystick(canvas);

    auto& bomb =
        RoundButton(canvas, "Bomb", At(kBottomRight, {-40, 56}, Vec2(168)),
                    {.icon = "bomb", .words = {"炸弹", "Bomb"}, .tone = Tone::Main, .key = Key::Space});
    // The display itself handles the press, so the button can be wired only once `hud` exists.
    bomb.onClick.Add(hud, &GameMainUI::OnClickOpBtn);
    hud.opBtn = bomb.Self();
    return hud;
}

ui::Text& Reward(engine::Object& box, std::string name, float top, std::string_view icon) {
    // Returns just the figure, since that is the part the result box fills in.
    return Readout(Panel(box, std::move(name), TopRow(top, 72, 72), Surface::Well), icon, 52, "",
                   theme::kHeadingSize);
}

// Rows are placed by their distance from the top, so changing a height means moving what lies
// below. The rewards span 224 to 296 and 308 to 380, 12 apart.
void BuildResultBox(engine::Object& box) {
    MakePanel(box, Centered({600, 530}));
    Icon(box, "Emblem", At(kTop, {0, 6}, Vec2(84)), "flag");
    auto& result = box.Add<ResultBox>();
    result.titleTxt =
        Label(box, "Title", TopRow(80, 68, 40), "", {.size = 52, .color = theme::kGold, .bold = true});
    const auto note = [&](std::string name, const Words& words) -> engine::Object& {
        // Hands out the parent of the caption's text rather than the text's own object, so that a
        // note is switched as a whole.
        return *Caption(box, std::move(name), TopRow(152, 56, 24), words, {.size = 28}).Self().Parent();
    };
    // Both notes take the same row, 152 to 208, and would overlap if they were shown together.
    result.resultNote = note("ResultNote", {"本局奖励", "The match is over. You earned:"});
    result.defeatNote =
        note("DefeatNote", {"留到比赛结束，仍有奖励", "Knocked out! Stay to the end for your reward."});
    result.rankTxt = Reward(box, "Rank", 224, "star");
    result.coinTxt = Reward(box, "Gold", 308, "gold");
    result.btnOk = IconButton(
        box, "Ok", At(kBottom, {0, 36}, {320, theme::kButtonSize.y}),
        {.icon = "check", .words = {"回到大厅", "To the lobby"}, .tone = Tone::Main, .key = Key::Enter});
}

}  // namespace

GameMainUI& MatchHud(engine::Object& sceneRoot) {
    GameMainUI& hud = Hud(sceneRoot);
    SkillButton(hud);
    QuitButton(hud);
    return hud;
}

GameMainUI& PracticeHud(engine::Object& sceneRoot, std::function<void()> leave) {
    GameMainUI& hud = Hud(sceneRoot);
    // The button stays in its place but can't be pressed.
    SkillButton(hud).interactable = false;
    // The callback is moved into the button, so `leave` is empty from here on.
    LeaveButton(hud).onClick.Add(std::move(leave));
    return hud;
}

DirectionButton& Joystick(Parent canvas) {
    Place place = At(kBottomLeft, {36, 44}, Vec2(232));
    // Directions are measured from the joystick's position.
    place.pivot = kCenter;
    engine::Object& area = Icon(canvas, "Joystick", place, "joystick_base").Self();
    auto& joystick = area.Add<DirectionButton>();
    joystick.followerTran = ui::RectOf(Icon(area, "Knob", Centered(Vec2(100)), "joystick_knob"));
    KeyHint(area, kBottom, {0, -20}, "WASD");
    return joystick;
}

ui::Button& QuitButton(Parent canvas) {
    ui::Button& button = LeaveButton(canvas);
    // No handler is added here: the component on the button's own object takes care of leaving.
    button.Self().Add<ExitRoomBtn>();
    return button;
}

void RegisterResultBox() {
    // Registered as a template, unlike the display, so that the box can be created by its path.
    engine::RegisterTemplate("Prefab/UI/MsgBox/ResultBox", BuildResultBox);
}

}  // namespace content
