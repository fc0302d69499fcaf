/*
 * Checks where rectangles end up on the screen when the window, their anchors, pivots, scale or
 * parent layout come into play. Expected values are exact and given in reference units with y
 * growing upward. Results that a grid or slider computes are read after a frame has run.
 */
#include <cmath>

#include "engine/core/screen.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_test.h"

namespace engine::ui {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, AnchorsFollowTheShapeOfTheWindow) {
    const auto& corner =
        canvas.AddChild("Corner").Add<Rect>(Anchoring{{1, 1}, {1, 1}, {-110, -60}, {-10, -10}});
    const auto& band = canvas.AddChild("Band").Add<Rect>(Anchoring{{0, 0}, {1, 0.5f}, {20, 0}, {-20, 0}});

    // The scale is the smaller of 2400 / 1280 and 1080 / 720, which is 1.5, so the canvas is 1600
    // by 720 units. The corner's left edge is then 1600 - 110 = 1490. At 640 by 480 the scale is
    // 0.5 and the canvas 1280 by 960.
    SetDevicePixels({2400, 1080});
    EXPECT_EQ(corner.OnScreen(), (Box{{1490, 660}, {1590, 710}}));
    EXPECT_EQ(band.Size(), Vec2(1560, 360));
    SetDevicePixels({640, 480});
    EXPECT_EQ(corner.OnScreen(), (Box{{1170, 900}, {1270, 950}}));
}

TEST_F(LayoutTest, PositionsReferToThePivotAndAllowForScale) {
    Object& parent = AddRect(canvas, "Parent", {{100, 100}, {500, 300}});
    parent.SetLocalScale({0.5f, 0.5f, 0});
    auto& rect = AddRect(parent, "Child", {{0, 0}, {80, 40}}).Require<Rect>();
    rect.pivot = {0, 1};

    // The offset counts from the parent's centre at (300, 200) and is halved by its scale, which
    // gives x = 310. The child's pivot is its top left corner, so it hangs below y = 200 at half
    // its size, 40 by 20.
    rect.SetLocalPosition({20, 0});
    EXPECT_EQ(rect.OnScreen(), (Box{{310, 180}, {350, 200}}));
    rect.SetScreenPosition({600, 400});
    EXPECT_EQ(rect.OnScreen(), (Box{{600, 380}, {640, 400}}));
    rect.SetSize({160, 80});
    EXPECT_EQ(rect.OnScreen(), (Box{{600, 360}, {680, 400}}));
}

TEST_F(LayoutTest, WildPositionsDoNotCostARectangleItsSize) {
    auto& rect = AddRect(canvas, "Label", {{0, 0}, {80, 40}}).Require<Rect>();
    // Near 1e30 a float cannot tell two edges 80 apart, and NaN spreads through sums, so a size
    // derived from the edges would be lost here.
    for (const float wild : {NAN, INFINITY, 1e30f}) rect.SetScreenPosition(Vec2(wild));
    rect.SetScreenPosition({100, 100});
    EXPECT_EQ(rect.OnScreen(), Box::Around({100, 100}, {80, 40}));
}

TEST_F(LayoutTest, GridWrapsSkipsHiddenCellsAndGrowsDownward) {
    auto& grid = AddRect(canvas, "Grid", {{0, 500}, {330, 600}}).Add<GridLayout>();
    RectOf(grid).pivot = {0.5f, 1};
    grid.cellSize = {100, 50};
    grid.spacing = {30, 10};
    grid.fitToCells = true;
    for (const char* name : {"A", "Hidden", "B", "C"}) AddRect(grid.Self(), name, {});
    Find("Hidden").SetActive(false);
    RunFrames();

    // Three cells would need 360 units and the grid has 330, so two fit in a row. They take 230
    // and are centred, which leaves 50 on the left. The hidden child uses no cell.
    EXPECT_EQ(FrameOf(Find("A")).onScreen, (Box{{50, 550}, {150, 600}}));
    EXPECT_EQ(CenterOf("B"), Vec2(230, 575));
    EXPECT_EQ(CenterOf("C"), Vec2(100, 515));
    EXPECT_EQ(RectOf(grid).Height(), 110);

    grid.flow = GridLayout::Flow::OneRow;
    RunFrames();
    EXPECT_EQ(RectOf(grid).Width(), 360);
    EXPECT_EQ(CenterOf("C") - CenterOf("A"), Vec2(260, 0));
}

TEST_F(LayoutTest, SliderFillsItsShareOfWhateverWidthItHas) {
    auto& slider = AddRect(canvas, "Bar", {{0, 0}, {400, 20}}).Add<Slider>();
    slider.fill = slider.Self().AddChild("Fill").Add<Rect>();
    RectOf(slider).SetLeftAndWidth(0, 200);
    // The bar was made 400 wide and then narrowed to 200, so a quarter is 50. Values above 1 fill
    // the whole bar and NaN fills nothing.
    for (const auto& [value, width] : {std::pair{0.25f, 50.0f}, {7.0f, 200.0f}, {NAN, 0.0f}}) {
        slider.SetValue(value);
        RunFrames();
        EXPECT_EQ(slider.fill->Width(), width) << value;
    }
}

}  // namespace
}  // namespace engine::ui
