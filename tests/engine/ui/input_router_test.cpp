/*
 * Checks which control receives a pointer or key event when several could, and when a press counts
 * as a click. Events go in through the helpers of the UI fixture, and named buttons and a
 * recording stick append what reaches them to one shared list. The tests compare that list with
 * the exact expected order, so an event that arrives twice or at the wrong control fails them as
 * well.
 */
#include <stdexcept>

#include "engine/ui/image.h"
#include "engine/ui/stick.h"
#include "engine/ui/ui_test.h"

namespace engine::ui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

class RecordingStick final : public Stick {
public:
    // A reach of 1 makes a steering key move the stick by one unit, so W is recorded as "0,1".
    explicit RecordingStick(std::vector<std::string>& heard) : heard(heard) { keyReach = 1; }

private:
    void OnPointerDown(const Pointer& pointer) override { Record("down", pointer); }
    void OnDrag(const Pointer& pointer) override { Record("drag", pointer); }
    void OnPointerUp(const Pointer& /*pointer*/) override { heard.emplace_back("up"); }

    void Record(const char* what, const Pointer& pointer) {
        // Offsets are measured from the stick's centre on the screen, so a press at (610, 200) on
        // a stick centred at (600, 200) reads "10,0".
        const Vec2 offset = pointer.position - FrameOf(Self()).onScreen.Center();
        heard.push_back(fmt::format("{} {},{}", what, offset.x, offset.y));
    }

    std::vector<std::string>& heard;
};

class InputRouterTest : public UiTest {
protected:
    static constexpr Vec2 kStickCenter{600, 200};

    Object& AddStick() {
        return AddRect(canvas, "Stick", Box::Around(kStickCenter, Vec2(200)))
            .Add<RecordingStick>(heard)
            .Self();
    }

    static Object& AddMask(Object& parent) { return parent.AddChild("Mask").Add<ModalMask>().Self(); }
};

TEST_F(InputRouterTest, TheTopmostWidgetTakesThePress) {
    Object& high = AddCanvas(10);
    AddButton(high, "High");
    AddButton(AddCanvas(0), "Low");
    EXPECT_THAT([&] { Press("Low"); }, ThrowsMessage<std::runtime_error>(HasSubstr("High is in the way")));
    Press("High");

    high.SetActive(false);
    auto& picture = AddRect(Find("Low"), "Picture", {{0, 0}, {100, 100}}).Add<Image>();
    picture.catchesPointer = true;
    // The picture takes the pointer but has no click of its own, so the press goes to the button
    // it is a child of.
    Press("Picture");
    EXPECT_THAT(heard, ElementsAre("High", "Low"));

    // As a sibling in front of the button, the same picture no longer passes presses on and blocks
    // it instead.
    picture.Self().SetParent(Find("Low").Parent());
    RectOf(picture).SetScreenPosition(CenterOf("Low"));
    EXPECT_FALSE(CanPress("Low"));
}

TEST_F(InputRouterTest, OnlyAWholeClickOnALiveButtonCounts) {
    AddButton(canvas, "Beneath").keys = {Key::Space};
    auto& button = AddButton(canvas, "Button");
    button.keys = {Key::Space};
    const Vec2 center = CenterOf(button);

    // None of these may click: a release off the button, a loss of focus between down and up, a
    // key repeat without a first press, a button disabled while held, and a button already
    // disabled. The disabled button still claims its place and its key, so Beneath stays silent
    // too.
    Drag(button, {300, 0});
    PointerDown(center);
    Post(FocusLostEvent{});
    PointerUp(center);
    Post(KeyEvent{Key::Space, true, true});
    KeyUp(Key::Space);
    PointerDown(center);
    button.interactable = false;
    PointerUp(center);
    Press(button);
    TapKey(Key::Space);
    EXPECT_THAT(heard, IsEmpty());

    button.interactable = true;
    Drag(button, {30, 0});
    TapKey(Key::Space);
    EXPECT_THAT(heard, ElementsAre("Button", "Button"));
}

TEST_F(InputRouterTest, ListenersRunInOrderWhateverAnEarlierOneDoes) {
    auto& button = AddButton(canvas, "First");
    button.onClick.Add([&] {
        // This listener empties the list, destroys the button and throws, all while the list is
        // being run. The listener bound to the dead button is skipped, the unbound one still runs,
        // and the exception ends up among the recorded errors.
        button.onClick.Clear();
        button.Self().DestroyNow();
        throw std::runtime_error("faulty");
    });
    button.onClick.Add(button, [&](Button&) { heard.emplace_back("a method of the dead"); });
    button.onClick.Add([&] { heard.emplace_back("Last"); });
    Press(button);
    EXPECT_THAT(heard, ElementsAre("First", "Last"));
    EXPECT_THAT(Errors(), ElementsAre("faulty"));
}

TEST_F(InputRouterTest, AMaskStopsPressesAndKeysEvenInTheFrameThatOpensIt) {
    auto& quit = AddButton(canvas, "Quit");
    quit.keys = {Key::Escape};
    quit.onClick.Add([&] {
        Object& box = AddCanvas(10);
        AddMask(box);
        AddButton(box, "Ok", {{300, 300}, {400, 400}}).keys = {Key::Enter};
    });
    // Two presses of Escape follow each other, and the first opens the masked box. Quit is heard
    // once, so the second press was stopped by the mask.
    Input::Get().Post(KeyEvent{Key::Escape, true});
    TapKey(Key::Escape);
    EXPECT_FALSE(CanPress(quit));
    TapKey(Key::Enter);
    EXPECT_THAT(heard, ElementsAre("Quit", "Ok"));
}

TEST_F(InputRouterTest, FingersWorkSeparateControlsAtOnce) {
    AddStick();
    const Vec2 bomb = CenterOf(AddButton(canvas, "Bomb"));
    PointerDown(kStickCenter + Vec2(10, 0), 1);
    PointerDown(bomb, 2);
    // The stick already belongs to finger 1, so the press and release of finger 3 leave no trace.
    // Finger 1 keeps steering even 300 units out, beyond the stick's own rectangle.
    PointerDown(kStickCenter, 3);
    PointerMove(kStickCenter + Vec2(300, 0), 1);
    PointerUp(kStickCenter, 3);
    PointerUp(bomb, 2);
    PointerUp(kStickCenter + Vec2(300, 0), 1);
    EXPECT_THAT(heard, ElementsAre("down 10,0", "drag 300,0", "Bomb", "up"));
}

TEST_F(InputRouterTest, TheNewestHeldKeySteers) {
    AddStick();
    KeyDown(Key::W);
    KeyDown(Key::Right);
    // A repeat of W must not make it the newest key again. Releasing Right returns the stick to W,
    // which is still held, and just the last release lets go.
    Post(KeyEvent{Key::W, true, true});
    KeyUp(Key::Right);
    KeyUp(Key::W);
    EXPECT_THAT(heard, ElementsAre("down 0,1", "drag 1,0", "drag 0,1", "up"));
}

TEST_F(InputRouterTest, AStickIsLetGoWhenItIsCoveredOrTheWindowLosesTheFocus) {
    AddStick();
    for (const bool byKey : {true, false}) {
        // Both ways of holding give the offset -1,0, so one expected list serves both rounds.
        const auto hold = [&] { byKey ? KeyDown(Key::A) : PointerDown(kStickCenter - Vec2(1, 0)); };
        hold();
        Post(FocusLostEvent{});
        hold();
        Object& mask = AddMask(canvas);
        RunFrames(2);
        EXPECT_THAT(TakeHeard(), ElementsAre("down -1,0", "up", "down -1,0", "up")) << byKey;
        // The mask has to go before the next round, or it would cover the stick from the start.
        mask.DestroyNow();
    }
}

}  // namespace
}  // namespace engine::ui
