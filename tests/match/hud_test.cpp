/*
 * Plays matches through the screen: pointers and keys go in, and texts, images, the characters'
 * facing and the commands sent to the server are checked. Countdowns and rests are tested by
 * running time to just before and just after a change. The shop and list tests need no match, and
 * the time format test needs no game at all. TakeOperations and TakeCommands empty what they read,
 * so a test can ask again after each step.
 */
#include "content/ui/widgets.h"
#include "match/arena_test.h"
#include "match/characters/local_role.h"
#include "match/hud/camera_follower.h"
#include "match/hud/game_main_ui.h"
#include "match/hud/ui_one_step_scroll_view.h"

namespace {

using engine::Key;
using engine::Vec2;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using enum EDirection;

class HudTest : public ArenaTest {
protected:
    static engine::Vec3 CameraPosition() {
        return engine::FindComponent<CameraFollower>()->Self().Position();
    }

    void EndMatch(const std::string& result) { Event<protoPB::GameResult>(protoPB::Evt_GameOver, result); }
};

TEST(TimeUnitTest, ShowsMinutesOnlyWhenThereAreAnyAndDropsHours) {
    // 3675 s is 1 h 1 min 15 s and shows as 01:15. A full hour leaves no minutes, so it shows as
    // bare seconds.
    const std::pair<int, const char*> cases[] = {{0, "00"},      {59, "59"},   {60, "01:00"},
                                                 {599, "09:59"}, {3600, "00"}, {3675, "01:15"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeUnit::FormatCount(seconds), text);
}

TEST_F(HudTest, JoystickTellsEachPressEachChangeAndTheRelease) {
    Begin({});
    std::vector<EDirection> told;
    engine::FindComponent<GameMainUI>()->RegisterMoveCallBack([&](EDirection drt) { told.push_back(drt); });
    const Vec2 center = CenterOf("Joystick");

    PointerDown(center);
    // The larger offset decides, and a tie goes to the vertical: (40, 40) is Up, (40, 39) Right,
    // (40, -40) Down. The press on the exact centre before this tells nothing.
    for (const Vec2 reach : {Vec2(40, 40), {40, 39}, {40, -40}, {-41, -40}, {300, 0}})
        PointerMove(center + reach);
    // The pointer is 300 away, but the knob stays within 128 of the centre.
    EXPECT_EQ(CenterOf("Knob"), center + Vec2(128, 0));
    PointerUp(center + Vec2(300, 0));
    EXPECT_EQ(CenterOf("Knob"), center);
    // Right was also the last direction before the release, yet a new press tells it again.
    PointerDown(center + Vec2(10, 0));

    EXPECT_THAT(told, ElementsAre(Up, Right, Down, Left, Right, Stop, Right));
}

TEST_F(HudTest, SteeringAndBombingWorkAtOnceWithFingersAndWithKeys) {
    Begin({});
    const auto bombs = [&] { return server.TakeOperations<protoPB::OpDropBomb>(protoPB::DropBomb); };

    // The last argument numbers the finger, so the bomb button is tapped while finger 1 still
    // holds the joystick.
    PointerDown(CenterOf("Joystick") + Vec2(50, 0), 1);
    PointerDown(CenterOf("Hud/Bomb"), 2);
    PointerUp(CenterOf("Hud/Bomb"), 2);
    EXPECT_THAT(bombs(), SizeIs(1));
    EXPECT_EQ(RoleOf(kAnn).direction, Right);
    PointerUp(CenterOf("Joystick"), 1);

    KeyDown(Key::D);
    KeyDown(Key::Up);
    TapKey(Key::Space);
    EXPECT_THAT(bombs(), SizeIs(1));
    EXPECT_EQ(RoleOf(kAnn).direction, Up);
    // The key pressed last steers; letting it go falls back to D, which is still held.
    KeyUp(Key::Up);
    EXPECT_EQ(RoleOf(kAnn).direction, Right);
}

TEST_F(HudTest, SkillButtonRestsForTheCoolDown) {
    Begin({});
    // The table gives milliseconds, the test runs in seconds.
    const float coolDown = static_cast<float>(RoleOf(kAnn).PawnCfgRef->skill().colddown()) / 1000;
    const auto uses = [&] { return server.TakeOperations<protoPB::OpUseSkill>(protoPB::OpSkill); };

    Press("Skill");
    EXPECT_THAT(uses(), SizeIs(1));
    RunSeconds(coolDown / 2);
    EXPECT_NEAR(Find("Cooldown").Require<engine::ui::Image>().fillAmount, 0.5, 0.03);
    // Stops 0.4 s before the rest is over, where the key must do nothing. The 0.5 s that follow
    // end 0.1 s past it.
    RunSeconds(coolDown / 2 - 0.4f);
    TapKey(Key::Q);
    EXPECT_THAT(uses(), IsEmpty());
    RunSeconds(0.5f);
    TapKey(Key::Q);
    EXPECT_THAT(uses(), SizeIs(1));
}

TEST_F(HudTest, SecondDeathRestartsTheRevivalCountdownAtTheSamePace) {
    Begin({.type = protoPB::GTHat, .map = {}, .annCell = 0, .boCell = 0});
    Kill(kBo);
    RunSeconds(3.5f);
    // The countdown starts at 10, and three full seconds are gone.
    EXPECT_EQ(TextOf("Revival/Value"), "07");

    Kill(kAnn);
    // Counted from the second death, nine full seconds leave 1. Had the first countdown kept
    // running beside the new one, the value would fall twice as fast.
    RunSeconds(9.5f);
    EXPECT_EQ(TextOf("Revival/Value"), "01");
    RunSeconds(1);
    EXPECT_FALSE(IsShown("Revival"));
}

TEST_F(HudTest, ResultEndsTheCountdownUpdatesTheProfileAndLeadsToTheLobby) {
    Begin({});
    RunSeconds(1.5f);
    EXPECT_EQ(TextOf("Countdown"),
              TimeUnit::FormatCount(Global::Instance().GameData->RoomCfg->gametime() - 1));

    EndMatch("RoleID: 1 WinRank: 12 CurRank: 112 WinGold: 30 CurGold: 530");
    RunSeconds(3);
    EXPECT_THAT(Texts(), testing::IsSupersetOf({"游戏结束", "Rank :+ 12", "金币 :+ 30", "00"}));
    EXPECT_EQ(Global::Instance().RoleInfo->Rank(), 112);
    EXPECT_EQ(Global::Instance().RoleInfo->Gold(), 530);

    Press("ResultBox/Ok");
    AwaitScene("Lobby");
    // The match is already over, so leaving by the result box sends no ExitRoom, unlike quitting
    // midway.
    EXPECT_THAT(server.TakeCommands(), testing::Not(Contains(protoPB::ExitRoom)));
}

TEST_F(HudTest, QuitAsksFirstAndItsBoxBlocksTheControls) {
    Begin({});
    server.TakeCommands();
    TapKey(Key::Escape);
    EXPECT_THAT(BoxTexts(), ElementsAre("提示", "你确定要退出游戏吗"));
    // With the box open, Space must not drop a bomb, and a second Escape closes the box without
    // anything being sent.
    TapKey(Key::Space);
    TapKey(Key::Escape);
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_THAT(server.TakeCommands(), IsEmpty());

    Press("Quit");
    TapKey(Key::Enter);
    AwaitScene("Lobby");
    EXPECT_THAT(server.TakeCommands(), ElementsAre(protoPB::ExitRoom, protoPB::ReqRoomInfos));
}

TEST_F(HudTest, CameraSettlesAboveAndBehindTheLocalCharacter) {
    Begin({.annCell = 44});
    RunSeconds(2);
    // Cell 44 has its middle at 4.5 on both axes. The camera keeps that x and stays 4.4486 behind
    // in z.
    EXPECT_THAT(CameraPosition(), IsAt(4.5, 9.54, 4.5 - 4.4486));
}

TEST_F(HudTest, ShopCharacterTurnsOnTheSpotUnderAHighCamera) {
    LogIn();
    OpenScene("Mall");
    KeyDown(Key::Left);
    RunSeconds(2);

    const engine::Object& character = engine::FindComponent<LocalRole>()->Self();
    EXPECT_THAT(character.Forward(), IsAt(-1, 0, 0));
    // The camera follows the character, so its unchanged x and z also show that two seconds of
    // Left turned it without moving it.
    EXPECT_THAT(CameraPosition(), IsAt(0.5, 120, 0.5 - 4.4486));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(HudTest, OneStepListMovesAWholeItemPerSwipeAndStopsAtItsEnds) {
    auto& window = content::Group(content::Screen(engine::SceneRoot(), "Canvas"), "List");
    auto& list = window.Add<UIOneStepScrollView>();
    list.content = content::Group(window, "Items", content::Centered({100, 2000})).Get<engine::ui::Rect>();
    list.selectedTran = list.firstTran = list.content->Self().AddChild("First");
    list.lastTran = list.content->Self().AddChild("Last");
    list.InitData(30, {0, 100}, [&] {
        // The callback has to keep selectedTran current, as the list compares it with firstTran
        // and lastTran to know when it is at an end.
        list.selectedTran = list.content->AnchoredPosition().y > 0 ? list.lastTran : list.firstTran;
    });
    RunFrames();

    std::vector<float> heights;
    PointerDown({640, 300});
    // Offsets count from the press at 300. At 285 the move is too short, and at 200 the list is
    // already at its first item. 310 is just 10 from the press, so nothing happens despite the
    // long way back from 200. 400 moves one item on, and 250 moves one back.
    for (const float y : {285, 200, 310, 400, 250}) {
        PointerMove({640, y});
        heights.push_back(list.content->AnchoredPosition().y);
    }
    EXPECT_THAT(heights, ElementsAre(0, 0, 0, 100, 0));
}

}  // namespace
