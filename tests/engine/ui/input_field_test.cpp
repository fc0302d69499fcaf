/*
 * Drives a text field through simulated typing, key taps and pointer presses, and checks both its
 * stored value and the text it shows. The fixture presses the field once, so each test starts with
 * the focus already in it.
 */
#include "engine/ui/input_field.h"

#include "engine/ui/ui_test.h"

namespace engine::ui {
namespace {

using testing::ElementsAre;

class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        field.label = AddRect(field.Self(), "Label", {{0, 0}, {200, 60}}).Add<Text>();
        field.label->format.size = 20;
        field.caretMark = AddRect(field.Self(), "Caret", {}).Require<Rect>();
        Press(field);
    }

    InputField& field = AddRect(canvas, "Field", {{400, 400}, {600, 460}}).Add<InputField>();
};

TEST_F(InputFieldTest, EditsWholeCharactersAtTheCaret) {
    int changes = 0;
    field.onValueChanged.Add([&] { ++changes; });
    // Four steps change the value: the typing, the Backspace that removes the whole emoji, the
    // Delete after Home that removes the first character, and the last typing. Delete at the end
    // and Backspace at the start do nothing and must not be reported.
    Type("小明😀");
    for (const Key key : {Key::Delete, Key::Backspace, Key::Home, Key::Backspace, Key::Delete}) TapKey(key);
    Type("大");
    EXPECT_EQ(field.Value(), "大明");
    EXPECT_EQ(changes, 4);

    // At size 20 the two characters end near x = 440, so a press at 436 puts the caret after the
    // second one.
    PointerDown({436, 430});
    Type("星");
    EXPECT_EQ(TextOf(field), "大明星");
}

TEST_F(InputFieldTest, KeepsOnlyWhatItAllowsOfAPaste) {
    field.characterLimit = 4;
    // The control characters are dropped and the invalid byte becomes U+FFFD. The limit counts
    // characters, not bytes, so four remain.
    Type("a\r\n\t\xFF名字太长");
    EXPECT_EQ(field.Value(), "a\uFFFD名字");
    field.digitsOnly = true;
    field.SetValue("1x2");
    EXPECT_EQ(field.Value(), "12");
}

TEST_F(InputFieldTest, TakesEveryKeyButTheFormsWhileItHasTheFocus) {
    AddButton(canvas, "Submit").keys = {Key::Enter, Key::Space};
    KeyDown(Key::M);
    EXPECT_FALSE(Input::Get().KeyPressed(Key::M));
    TapKey(Key::Space);

    // Text still being composed is shown but is not yet part of the value, and Enter then belongs
    // to the composition. After the text is committed Enter reaches Submit, which is why it is
    // heard once.
    Post(CompositionEvent{"ni"});
    TapKey(Key::Enter);
    EXPECT_EQ(TextOf(field), "ni");
    EXPECT_EQ(field.Value(), "");
    Type("你");
    TapKey(Key::Enter);
    EXPECT_THAT(heard, ElementsAre("Submit"));

    PointerDown({5, 5});
    Type("lost");
    EXPECT_EQ(TextOf(field), "你");
    EXPECT_FALSE(Input::Get().textCaret);
}

TEST_F(InputFieldTest, ALongLineSlidesToKeepTheCaretInView) {
    Type(std::string(80, 'W'));
    // The 80 letters are far wider than the field, so the caret rests on its right edge at x =
    // 600.
    EXPECT_NEAR(field.caretMark->OnScreen().max.x, 600, 0.1f);
    TapKey(Key::Home);
    EXPECT_EQ(RectOf(*field.label).OnScreen().min.x, 400);
}

}  // namespace
}  // namespace engine::ui
