/*
 * Builds the four scenes that lead into the game and registers them by name. Each starts from
 * Stage, which supplies sound, a canvas and a backdrop, then adds its own widgets and the
 * component that drives it. "Init" also plays the logo's entrance and creates the objects that
 * later scenes rely on, so it has to be the first one loaded. The other three take nothing from
 * Options.
 */
#include "content/start/start_scenes.h"

#include <array>

#include "content/messages/messages.h"
#include "content/sound/scene_sound.h"
#include "content/start/logo.h"
#include "data/global_prefabs.h"
#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "link/client.h"
#include "link/init_scene.h"
#include "link/loading.h"
#include "link/login.h"
#include "link/register.h"

namespace content {
namespace {

// Both the client's settings and the label on the first screen use this, so the number a player
// sees is the one the client is given.
constexpr const char* kVersion = "1.2";
/// A reserved name, which stands in until the game has a download page.
constexpr const char* kDownloadPage = "https://tilebang.example/download";

constexpr float kLogoSeconds = 1.2f;
/// The logo stands still from "Init" into "Login".
constexpr Vec2 kTitleLogoOffset{0, 70};

engine::Object& Stage(engine::Object& scene) {
    AddSoundManager(scene);
    engine::Object& canvas = Screen(scene, "Canvas");
    Backdrop(canvas);
    return canvas;
}

void Subtitle(engine::Object& canvas, const Words& words) {
    const auto& plate = Panel(canvas, "Subtitle", At(kCenter, {0, -190}, {520, 96}), Surface::Glass);
    Caption(plate, "Words", Inset(24, 14, 24, 14), words);
}

/// The objects that outlive the first scene.
void AddLastingObjects(engine::Object& scene, const Options& options) {
    // Called from "Init" alone; calling it from another scene as well would create a second client
    // and a second set of shared objects.
    AddMsgBoxManager(scene);

    auto& prefabs = scene.AddChild("GlobalPrefabs").Add<GlobalPrefabs>();
    prefabs.RedCross = engine::LoadTemplate("Prefab/Ember/RedCross");
    prefabs.Hat = engine::LoadTemplate("Prefab/Ember/Hat");

    auto& client = scene.AddChild("Client").Add<Client>(WebClient::Settings{
        .addressService = options.addressService, .version = kVersion, .gateTimeOut = options.gateTimeOut});
    client.newVerUrl = kDownloadPage;
}

engine::AnimatorState LogoEntrance() {
    // `t` runs from 0 to 1 over the duration, so with 1.2 seconds the bomb goes off at 0.45 * 1.2
    // = 0.54 seconds.
    return {.name = "entrance",
            .duration = kLogoSeconds,
            .onEnter = [](engine::Object&) { LogoAnimeBehaviour::OnStateEnter(); },
            .onUpdate =
                [behaviour = LogoAnimeBehaviour{}](engine::Object& logo, float t) mutable {
                    PoseLogo(logo, t);
                    behaviour.OnStateUpdate(logo, t);
                }};
}

void BuildInit(engine::Object& scene, const Options& options) {
    engine::Object& canvas = Stage(scene);
    canvas.Add<InitScene>();

    engine::Object& logo = Logo(canvas, kTitleLogoOffset);
    // Logo returns the finished picture. Without this line it could show whole for a moment before
    // the entrance starts.
    PoseLogo(logo, 0);
    logo.Add<engine::Animator>().states = {LogoEntrance()};
    Subtitle(canvas, {"放炸弹，炸箱子，抢帽子！", "Drop bombs, break crates, grab hats!"});
    Label(canvas, "Version", At(kBottomRight, {-theme::kMargin, 16}, {160, 28}), std::string("v") + kVersion,
          {.size = theme::kSmallSize, .align = ui::Align::End, .outlined = true});

    AddLastingObjects(scene, options);
}

/// The characters in a row, each `size` wide.
void Cast(Parent parent, Vec2 offset, float size) {
    constexpr std::array kPortraits{"OldMan", "Ninjia", "ChGirl", "Human", "Thor", "WuKong", "Engineer"};
    // Steps back half the distance between the outer centres. Seven portraits of 88 start 88 * 6 /
    // 2 = 264 left of the offset and span 616 in all, which fits the form's 700.
    Vec2 center = offset - Vec2{size * (kPortraits.size() - 1) / 2, 0};
    // The copy into a std::string is needed, because two plain character pointers cannot be joined
    // with +.
    for (const std::string name : kPortraits) {
        Picture(parent, name, At(kCenter, center, Vec2(size)), ui::LoadSprite("Texture/Role/" + name));
        center.x += size;
    }
}

void BuildRegister(engine::Object& scene) {
    engine::Object& canvas = Stage(scene);
    // At 0.6 the logo is 192 high and ends at 246 - 96 = 150, above the form's top edge at -100 +
    // 228 = 128.
    Logo(canvas, {0, 246}, 0.6f);

    engine::Object& panel = Panel(canvas, "RegisterForm", At(kCenter, {0, -100}, {700, 456})).Self();
    Cast(panel, {0, 166}, 88);
    Caption(panel, "Title", TopRow(116, 64, 40), {"欢迎！取个名字吧", "Welcome! What shall we call you?"});

    auto& form = panel.Add<RegisterEvent>();
    form.playerNameInput =
        InputBox(panel, "NameInput", TopRow(196, 76, 110), "2 至 8 个字符  2 to 8 letters");
    form.playerNameInput->onValueChanged.Add(form, &RegisterEvent::OnInputChange);
    form.promptText = Label(panel, "Prompt", TopRow(282, 40, 40), "", {.size = 24, .color = theme::kGold});
    form.loginBtn =
        IconButton(panel, "RegisterButton", At(kBottom, {0, 36}, {320, theme::kButtonSize.y}),
                   {.icon = "play", .words = {"开始游戏", "Play"}, .tone = Tone::Main, .key = Key::Enter});
    form.loginBtn->onClick.Add(form, &RegisterEvent::RegisterBtnEvent);

    // The form and this component write to the same prompt, so the later message replaces the
    // earlier one.
    scene.AddChild("Register").Add<Register>().promptText = form.promptText;
}

void BuildLogin(engine::Object& scene) {
    engine::Object& canvas = Stage(scene);
    Logo(canvas, kTitleLogoOffset);
    Subtitle(canvas, {"正在登录", "Logging in"});
    scene.AddChild("Login").Add<Login>();
}

// The tips are 240 wide and stand 250 apart, which leaves 10 between them and takes 740 of the
// panel's 780.
void ControlTip(Parent row, float x, const std::string& keys, const Words& words) {
    engine::Object& tip = Group(row, words.english, At(kCenter, {x, 0}, {240, 100}));
    Label(tip, "Keys", TopRow(2, 36), keys, {.color = theme::kGold, .bold = true});
    Caption(tip, "Words", BottomRow(4, 54), words, {.size = theme::kBodySize});
}

void BuildLoading(engine::Object& scene) {
    engine::Object& canvas = Stage(scene);
    Logo(canvas, {0, 150}, 0.8f);

    // The bar is a fuse: its spark runs toward a bomb.
    ui::Slider& bar = Bar(canvas, "Progress", At(kCenter, {-24, -70}, {700, 32}));
    Icon(bar, "Bomb", At(kRight, {78, 8}, {96, 96}), "logo/bomb");
    // The spark hangs from the right end of the fill and moves along as the fill grows, while the
    // bomb hangs from the bar and stays put.
    Icon(*bar.fill, "Spark", At(kRight, {28, 0}, {64, 64}), "logo/blast");
    scene.AddChild("Loading").Add<Loading>().slider = bar;

    const auto& tips = Panel(canvas, "Controls", At(kCenter, {0, -210}, {780, 140}));
    ControlTip(tips, -250, "← ↑ ↓ →  WASD", {"移动", "Move"});
    ControlTip(tips, 0, "Space", {"放炸弹", "Bomb"});
    ControlTip(tips, 250, "Q", {"技能", "Skill"});
}

}  // namespace

void RegisterStartScenes(const Options& options) {
    // The options are captured by value, since the builder runs later, when the caller's object
    // may be gone.
    engine::RegisterScene("Init", [options](engine::Object& scene) { BuildInit(scene, options); });
    engine::RegisterScene("Register", BuildRegister);
    engine::RegisterScene("Login", BuildLogin);
    engine::RegisterScene("Loading", BuildLoading);
}

}  // namespace content
