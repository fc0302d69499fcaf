/*
 * Draws interface elements through a real graphics context and checks the resulting colours, the
 * number of draw calls and whether a frame needs presenting. A blue image lies behind everything,
 * so blue in a sample means that nothing was drawn there. Positions are in reference units, while
 * the picture has half that size.
 */
#include <array>

#include "engine/render/camera.h"
#include "engine/render/draw_stats.h"
#include "engine/render/screenshot.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test.h"
#include "support/offscreen_display.h"

namespace engine::ui {
namespace {

constexpr int kRed = 0xFF0000;
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0x0000FF;

/// A real context without a window, at half the reference size, cleared to blue.
class PainterTest : public UiTest {
protected:
    PainterTest() { canvas.AddChild("Ground").Add<Image>().color = Rgb(kBlue); }

    /// Red, with a green middle half.
    static Sprite Target(const std::string& attributes) {
        // Each call replaces the same named resource, so a sprite handed out earlier must keep its
        // own picture and border.
        ReplaceResource(
            ResourceKind::Sprite, "target",
            "<svg " + attributes + R"( width="80" height="80"><rect width="80" height="80" fill="#f00"/>
                        <rect x="20" y="20" width="40" height="40" fill="#0f0"/></svg>)");
        return LoadSprite("target");
    }

    void Draw() {
        RunFrames();
        display.Draw();
        shot = Screenshot::Take();
    }

    int ColorAt(int x, int y) const {
        // Two reference units share one pixel and the rows run from the top down, so (100, 100) is
        // read from column 50, row 309.
        const auto pixel = shot.pixels.at((359 - y / 2) * shot.width + x / 2);
        return pixel[0] << 16 | pixel[1] << 8 | pixel[2];
    }

    OffscreenDisplay display{{640, 360}};
    Screenshot shot;
};

TEST_F(PainterTest, KeepsRimsFillsSlicesAndClips) {
    AddRect(canvas, "Panel", {{0, 0}, {400, 200}}).Add<Image>().sprite = Target("data-border=\"20\"");
    auto& dial = AddRect(canvas, "Dial", {{500, 0}, {700, 200}}).Add<Image>();
    dial.sprite = Target("");
    dial.fillAmount = 0.25f;
    Object& window = AddRect(canvas, "Window", {{800, 0}, {900, 200}}).Add<Clip>().Self();
    AddRect(window, "Wide", {{0, 0}, {200, 200}}).Add<Image>().sprite = Target("");
    Draw();

    // The panel is stretched, yet its rim stays 20 wide: x = 18 is red and x = 22 green. A fill of
    // 0.25 shows the upper left quarter of the dial around its centre (600, 100). The clip ends at
    // x = 900, where the wide image gives way to blue.
    const std::vector<std::array<int, 3>> samples{
        {18, 100, kRed},  {22, 100, kGreen}, {378, 178, kGreen}, {380, 180, kRed},   {590, 110, kGreen},
        {510, 190, kRed}, {610, 110, kBlue}, {590, 90, kBlue},   {898, 100, kGreen}, {900, 100, kBlue}};
    for (const auto& [x, y, color] : samples) EXPECT_EQ(ColorAt(x, y), color) << x << ',' << y;
}

TEST_F(PainterTest, TextOutlivesAFullAtlasAndStaysInOneBatch) {
    auto& block = AddRect(canvas, "Block", {{0, 0}, {200, 200}}).Add<Text>();
    block.text = "■";
    block.format.size = 200;
    block.color = Rgb(kRed);
    auto& churn = AddRect(canvas, "Churn", {{400, 0}, {1100, 700}}).Add<Text>();
    churn.format.size = 700;
    // Each round needs another huge glyph, which crowds the atlas. The block's text never changes,
    // so it stays red only if its glyph survives or is drawn into the atlas again.
    for (char32_t code = U'龍'; code < U'龍' + 20; ++code) {
        churn.text = EncodeUtf8({&code, 1});
        Draw();
        ASSERT_EQ(ColorAt(100, 100), kRed);
        EXPECT_LE(FrameDrawStats().drawCalls, 2);
    }
}

TEST_F(PainterTest, AFrameIsPresentedOnlyWhenItDiffersFromTheLast) {
    auto& label = AddRect(canvas, "Label", {{0, 0}, {200, 200}}).Add<Text>();
    Object& camera = SceneRoot().AddChild("Camera");
    // The order matters, since each change starts from the state the one before it left behind.
    const std::function<void()> changes[] = {
        [&] { label.text = "1"; },
        [&] { label.text = "2"; },
        [&] { label.color = Rgb(kRed); },
        [&] { label.Self().SetActive(false); },
        [&] {
            camera.Add<Camera>();
            // With an active camera a frame is presented each time, even when nothing has changed.
            // Switching the camera off is itself a change, so the loop below still expects one
            // more frame.
            EXPECT_TRUE(display.Show() && display.Show());
            camera.SetActive(false);
        },
    };
    for (const auto& change : changes) {
        change();
        RunFrames();
        // Show tells whether it presented a frame: once after the change, and not again after a
        // second run without one.
        EXPECT_TRUE(display.Show());
        RunFrames();
        EXPECT_FALSE(display.Show());
    }
}

TEST_F(PainterTest, AMissingOrFaultySpriteIsNull) {
    ReplaceResource(ResourceKind::Sprite, "faulty", "<svg width=\"nan\"");
    EXPECT_FALSE(LoadSprite("missing"));
    EXPECT_FALSE(LoadSprite("faulty"));
    // A missing sprite is null without a word, while a faulty one is also reported by name.
    EXPECT_THAT(Errors(), testing::ElementsAre(testing::HasSubstr("faulty")));
}

}  // namespace
}  // namespace engine::ui
