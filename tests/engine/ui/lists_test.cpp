/*
 * Checks scrolling lists and the dropdown that opens one, using simulated drags, presses, wheel
 * turns and keys. Both fixtures build their lists with the same helper, which puts a grid that
 * grows with its rows inside a clipped scroll view. Clicks and value changes are collected in one
 * list of strings that the tests compare.
 */
#include "engine/ui/dropdown.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_test.h"

namespace engine::ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Makes `object` a list of rows that are 50 high, and returns their parent.
Object& MakeList(Object& object) {
    auto& view = object.Add<ScrollView>();
    object.Add<Clip>();
    // The pivot at the top keeps the first row in place while the content grows downward.
    view.content = object.AddChild("Content").Add<Rect>(Anchoring{.anchorMin = {0, 1}, .pivot = {0.5f, 1}});
    auto& grid = view.content->Self().Add<GridLayout>();
    grid.cellSize = {200, 50};
    // The content takes its height from its rows, and that height decides how far the list can
    // scroll.
    grid.fitToCells = true;
    return grid.Self();
}

class ScrollViewTest : public UiTest {
protected:
    ScrollViewTest() {
        // Twenty rows of 50 make 1000 units of content in a window 200 high.
        for (int row = 0; row < 20; ++row) AddButton(content, "Row" + std::to_string(row));
    }

    float Scrolled() const { return content.Require<Rect>().AnchoredPosition().y; }

    Object& content = MakeList(AddRect(canvas, "List", {{0, 400}, {200, 600}}));
};

TEST_F(ScrollViewTest, DraggingARowScrollsInsteadOfClickingAndGlidesToAStop) {
    Drag("Row3", {0, 40});
    EXPECT_THAT(heard, IsEmpty());
    RunSeconds(4);
    const float rest = Scrolled();
    // The pointer moved by 40, so a resting place beyond 60 shows that the list glided on after
    // the release.
    EXPECT_GT(rest, 60);
    RunSeconds(1);
    EXPECT_EQ(Scrolled(), rest);
}

TEST_F(ScrollViewTest, StaysWithinItsContentAndClipsPresses) {
    // Row6 is centred at y = 275, below the list's lower edge at 400, so a press there must not
    // reach it.
    const Vec2 outside = CenterOf("Row6");
    PointerDown(outside);
    PointerUp(outside);
    Press("Row19");
    EXPECT_THAT(heard, ElementsAre("Row19"));

    Post(WheelEvent{CenterOf("List"), -100});
    // The wheel asks for far more than there is, and scrolling ends at 1000 - 200 = 800.
    EXPECT_EQ(Scrolled(), 800);
    // The two rows left are 100 high and fit into the window, so the list must return to the top.
    for (int row = 2; row < 20; ++row) Find("Row" + std::to_string(row)).Destroy();
    RunFrames(2);
    EXPECT_EQ(Scrolled(), 0);
}

class DropdownTest : public UiTest {
protected:
    class LabelReader final : public Component {
    public:
        explicit LabelReader(std::vector<std::string>& labels) : labels(labels) {}

    private:
        // Reads the label during creation, which shows that an option has its text before its
        // components start.
        void OnCreate() override { labels.push_back(Self().Require<Text>().text); }

        std::vector<std::string>& labels;
    };

    DropdownTest() {
        dropdown.caption = dropdown.Self().Add<Text>();
        dropdown.listTemplate = {"List", [](Object& list) { MakeList(list.Add<Rect>().Self()); }};
        dropdown.optionTemplate = {"Option", [this](Object& line) {
                                       line.Add<Rect>();
                                       line.Add<Button>();
                                       line.Add<Text>();
                                       line.Add<LabelReader>(labelsAtCreation);
                                   }};
        // Reading the caption here also checks that it is already updated when the listeners run.
        dropdown.onValueChanged.Add([this] { heard.push_back(dropdown.caption->text); });
        for (const char* option : {"红", "绿", "蓝"}) dropdown.AddOption(option);
    }

    Dropdown& dropdown = AddRect(canvas, "Dropdown", {{400, 20}, {600, 80}}).Add<Dropdown>();
    std::vector<std::string> labelsAtCreation;
};

TEST_F(DropdownTest, ReportsChangesOnly) {
    Choose(dropdown, 1);
    EXPECT_THAT(labelsAtCreation, ElementsAre("红", "绿", "蓝"));
    Choose(dropdown, 1);
    // An index past the end selects the last option. Choosing the current option again reports
    // nothing, so two changes are heard.
    dropdown.SetValue(99);
    EXPECT_THAT(heard, ElementsAre("绿", "蓝"));
    EXPECT_THAT(Texts(), ElementsAre("蓝"));
}

TEST_F(DropdownTest, ALongListStaysOnTheScreenAndScrolls) {
    // Forty options of 50 need 2000 units, more than the 720 of the screen, so the last one can be
    // reached only by scrolling.
    for (int extra = 3; extra < 40; ++extra) dropdown.AddOption(std::to_string(extra));
    Choose(dropdown, 39);
    EXPECT_EQ(dropdown.Caption(), "39");
}

TEST_F(DropdownTest, APressBesideTheListOrEscapeOnlyClosesIt) {
    AddButton(canvas, "Back").keys = {Key::Escape};
    Press(dropdown);
    TapKey(Key::Escape);
    EXPECT_FALSE(IsShown("List"));

    Press(dropdown);
    // Raw pointer events are used because the open list is in the way of the button, and Press
    // throws in that case.
    PointerDown(CenterOf("Back"));
    PointerUp(CenterOf("Back"));
    EXPECT_FALSE(IsShown("List"));
    EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
}  // namespace engine::ui
