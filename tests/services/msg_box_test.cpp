/*
 * Drives the message box manager as a player would, by buttons, keys and pointer events over
 * simulated frames, and checks texts, sounds, the input mask and how often an action ran. A new
 * box replaces the open one, and boxes share one mask with the wait indicator. TakeSounds hands
 * over the sounds since its last call, so some tests call it early to drop those of their setup.
 */
#include "services/services_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MsgBoxTest : public ServicesTest {
protected:
    void Show(EMsgBoxType type, const std::string& text = "text") {
        Manager().ShowMsgBox(type, {"title", text, [this] { ++actionRuns; }});
    }

    static bool Masked() { return Manager().Mask->Active(); }

    int actionRuns = 0;
};

TEST_F(MsgBoxTest, OkClosesTheBoxAndThenRunsItsAction) {
    // Optional, so that an action that did not run (empty) differs from one that ran without the
    // mask (false). The box must be gone before its action starts.
    std::optional<bool> maskedInAction;
    Manager().ShowMsgBox(EMsgBoxType::Info, {"title", "text", [&] { maskedInAction = Masked(); }});
    RunSeconds(0.5f);
    EXPECT_THAT(BoxTexts(), ElementsAre("title", "text"));
    EXPECT_TRUE(Masked());

    Press("Ok");
    EXPECT_EQ(maskedInAction, false);
    EXPECT_THAT(BoxTexts(), IsEmpty());

    Show(EMsgBoxType::Info);
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/popwindow", "Sounds/click", "Sounds/popwindow"));
}

// The first box has to close before its action runs. Closing it afterwards could take down the
// second box or sound another click.
TEST_F(MsgBoxTest, OkThatShowsTheNextBoxClosesItsOwnOnce) {
    Manager().ShowMsgBox(EMsgBoxType::Info,
                         {"title", "first", [this] { Show(EMsgBoxType::Info, "second"); }});
    TakeSounds();
    Press("Ok");
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/click", "Sounds/popwindow"));
    EXPECT_THAT(BoxTexts(), ElementsAre("title", "second"));
    EXPECT_TRUE(Masked());
}

TEST_F(MsgBoxTest, TwoPressesInOneFrameRunTheActionOnce) {
    Show(EMsgBoxType::Info);
    RunSeconds(0.5f);
    const engine::Vec2 ok = CenterOf("Ok");
    using Phase = engine::PointerEvent::Phase;
    // The four events are posted before a frame runs, so the second press arrives before the box
    // could vanish from the screen.
    for (const Phase phase : {Phase::Down, Phase::Up, Phase::Down, Phase::Up}) {
        engine::Input::Get().Post(engine::PointerEvent{phase, engine::kMousePointer, ok});
    }
    RunFrames();
    EXPECT_EQ(actionRuns, 1);
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/popwindow", "Sounds/click"));
}

// Box and indicator each hold the mask, and it goes when neither needs it; both orders of leaving
// are tried.
TEST_F(MsgBoxTest, WaitIndicatorKeepsTheMaskThatABoxLeaves) {
    Manager().Waitting();
    Show(EMsgBoxType::Info);
    Press("Ok");
    EXPECT_TRUE(Masked());
    Manager().StopWaitting();
    EXPECT_FALSE(Masked());

    Show(EMsgBoxType::Info);
    Manager().Waitting();
    Manager().StopWaitting();
    EXPECT_TRUE(Masked());
}

TEST_F(MsgBoxTest, OnlyOkRunsTheActionOfAQuestion) {
    // Escape has to come first: actionRuns adds up over the rounds, giving 0 after Escape and then
    // 1 after Enter.
    for (const auto key : {engine::Key::Escape, engine::Key::Enter}) {
        Show(EMsgBoxType::OKCancel);
        RunFrames();
        TapKey(key);
        EXPECT_THAT(BoxTexts(), IsEmpty());
        EXPECT_FALSE(Masked());
        EXPECT_EQ(actionRuns, key == engine::Key::Enter ? 1 : 0);
    }
}

TEST_F(MsgBoxTest, NoKeyButItsOwnGetsPastABox) {
    Show(EMsgBoxType::Info);
    for (const auto key : {engine::Key::Escape, engine::Key::E, engine::Key::F4}) TapKey(key);
    EXPECT_THAT(BoxTexts(), ElementsAre("title", "text"));
    EXPECT_TRUE(Masked());
    // This button is outside the box, so whether it can be pressed shows whether input gets past
    // the mask.
    EXPECT_FALSE(CanPress("SendDebugRequest"));

    TapKey(engine::Key::Enter);
    EXPECT_EQ(actionRuns, 1);
    EXPECT_TRUE(CanPress("SendDebugRequest"));
}

TEST_F(MsgBoxTest, NewBoxReplacesTheOpenOneWithoutRunningItsAction) {
    Show(EMsgBoxType::OKCancel, "first");
    Show(EMsgBoxType::Info, "second");
    RunFrames();
    EXPECT_THAT(BoxTexts(), ElementsAre("title", "second"));
    EXPECT_TRUE(Masked());
    // The click in between is the first box closing.
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/popwindow", "Sounds/click", "Sounds/popwindow"));

    Manager().CloseCurrentMsgBox();
    RunFrames();
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_EQ(actionRuns, 0);
}

TEST_F(MsgBoxTest, StandingBoxComesBackOnceEachTimeUntilItsOwnOk) {
    auto& owner = engine::SceneRoot().AddChild("Owner").Add<engine::Component>();
    Manager().ShowStandingMsgBox(EMsgBoxType::Info, {"standing", "text", [this] { ++actionRuns; }}, owner);
    Show(EMsgBoxType::Info, "first");
    Show(EMsgBoxType::OKCancel, "second");
    RunFrames();
    TakeSounds();
    // Escape closes the second box, and the standing one returns with a single sound although two
    // boxes had covered it.
    TapKey(engine::Key::Escape);
    EXPECT_THAT(BoxTexts(), ElementsAre("standing", "text"));
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/click", "Sounds/popwindow"));

    Show(EMsgBoxType::Info, "third");
    Manager().CloseCurrentMsgBox();
    RunFrames();
    EXPECT_THAT(BoxTexts(), ElementsAre("standing", "text"));
    EXPECT_EQ(actionRuns, 0);

    // Its own Ok ends the standing box for good, so closing the fourth brings nothing back.
    Press("Ok");
    EXPECT_EQ(actionRuns, 1);
    Show(EMsgBoxType::Info, "fourth");
    Manager().CloseCurrentMsgBox();
    RunFrames();
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_FALSE(Masked());
}

TEST_F(MsgBoxTest, StandingBoxGoesWithItsOwner) {
    engine::Object& owner = engine::SceneRoot().AddChild("Owner");
    Manager().ShowStandingMsgBox(EMsgBoxType::Info, {"standing", "text"}, owner.Add<engine::Component>());
    Show(EMsgBoxType::Info, "other");
    // The owner goes while another box covers the standing one, which must then not return when
    // that box closes.
    owner.DestroyNow();
    RunFrames();
    Press("Ok");
    RunFrames();
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_FALSE(Masked());
}

// The mask must stay off too: without a box there would be no button to lift it.
TEST_F(MsgBoxTest, TypesWithoutATemplateChangeNothing) {
    Show(EMsgBoxType::Warning);
    Show(EMsgBoxType::Error);
    EXPECT_THAT(BoxTexts(), IsEmpty());
    EXPECT_FALSE(Masked());
    EXPECT_THAT(TakeSounds(), IsEmpty());
}

TEST_F(MsgBoxTest, PopsPastItsSizeAndSettlesOnIt) {
    Show(EMsgBoxType::Info);
    const engine::Object& box = Find("MsgBox");
    std::vector<float> scales;
    // Each sample precedes its frame, so the first shows the box already one step in: with kFrame
    // at 1/60 it would be 0.3 + 0.9 * 5 / 60 = 0.375.
    for (int frame = 0; frame < 23; ++frame, RunFrames()) scales.push_back(box.Local().scale.x);

    EXPECT_NEAR(scales.front(), 0.3f + 0.9f * 5 * kFrame, 1e-4);
    EXPECT_EQ(*std::max_element(scales.begin(), scales.end()), 1.2f);
    EXPECT_EQ(box.Local().scale, engine::Vec3(1));
}

TEST_F(MsgBoxTest, GrowsToShowALongTextWhole) {
    std::string notice;
    for (int line = 0; line < 9; ++line) notice += "服务器正在维护，预计两小时后恢复。 Back in two hours.\n";
    Show(EMsgBoxType::Info, notice);
    RunSeconds(0.5f);
    EXPECT_THAT(CutTexts(), IsEmpty());
    EXPECT_TRUE(CanPress("Ok"));
}

TEST_F(MsgBoxTest, BoxAndManagerOutliveScenesAndASecondManagerTakesNoPart) {
    const auto first = MsgBoxManager::Instance();
    Show(EMsgBoxType::Info);
    OpenScene("Stage");
    EXPECT_EQ(MsgBoxManager::Instance(), first);
    TapKey(engine::Key::M);
    EXPECT_THAT(Texts(), testing::Contains("dsfasd").Times(1));

    OpenScene("Bare");
    Press("Ok");
    // This is the action given two scenes earlier, so the box has kept its callback through both
    // changes.
    EXPECT_EQ(actionRuns, 1);

    Show(EMsgBoxType::Info);
    Show(EMsgBoxType::Info);
    // Showing boxes in a new scene must not leave a second event system behind.
    EXPECT_EQ(engine::FindComponents<engine::ui::EventSystem>().size(), 1);
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
