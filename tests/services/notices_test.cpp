/*
 * Checks what a player sees of the message-box manager and the developer panel. Notice and mission
 * tests use small scenes without a link: they call the manager, step game time by hand and read
 * positions, texts and sounds back. The panel test logs in first, because it looks at the request
 * that reaches the server.
 */
#include "content/ui/widgets.h"
#include "data/global.h"
#include "engine/core/screen.h"
#include "services/debug_panel.h"
#include "services/services_test.h"

namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;

class NoticeTest : public ServicesTest {
protected:
    /// How far above the middle of the screen each red notice stands, oldest first.
    static std::vector<float> Bands() {
        // y grows upward. The distance is taken in elevenths of the screen's height, so a resize
        // leaves it unchanged: a center at 15/22 of the height gives (15/22 - 1/2) * 11 = 2.
        std::vector<float> bands;
        for (const RedText* notice : engine::FindComponents<RedText>()) {
            bands.push_back((CenterOf(*notice).y / engine::ScreenSize().y - 0.5f) * 11);
        }
        return bands;
    }

    static auto Band(float count) { return FloatNear(count, 1e-3f); }
};

TEST_F(NoticeTest, RedNoticesStackUpwardInAWindowOfAnyShape) {
    Manager().ShowRedMsg("one");
    Manager().ShowRedMsg("two");
    engine::SetDevicePixels({800, 600});
    Manager().ShowRedMsg("three");
    EXPECT_THAT(Bands(), ElementsAre(Band(4), Band(3), Band(2)));
}

TEST_F(NoticeTest, RedNoticeStandsForASecondAndFadesForThree) {
    Manager().ShowRedMsg("old");
    const engine::Color& color = Find("RedMsgText").Require<engine::ui::Text>().color;
    RunSeconds(0.9f);
    EXPECT_EQ(color.w, 1);
    // At 2.5 s the notice is 1.5 s into its three-second fade, hence half opaque.
    RunSeconds(1.6f);
    EXPECT_NEAR(color.w, 0.5f, 0.02f);

    Manager().ShowRedMsg("newer");
    // Brings the first notice to 4.1 s, past its one second of standing and three of fading, so
    // two are left. `color` belongs to that notice and should not be read from here on.
    RunSeconds(1.6f);
    Manager().ShowRedMsg("newest");
    EXPECT_THAT(Bands(), ElementsAre(Band(3), Band(2)));
}

TEST_F(NoticeTest, PickupsShowOneAtATime) {
    Manager().ShowGetPropMsg("Gold", 3);
    Manager().ShowGetPropMsg("Wood", 1);
    RunSeconds(0.55f);
    EXPECT_THAT(Texts(), ElementsAre("获得 Gold × 3"));
    RunSeconds(0.15f);
    EXPECT_THAT(Texts(), ElementsAre("获得 Wood × 1"));
    RunSeconds(0.6f);
    EXPECT_THAT(Texts(), IsEmpty());
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/takeprop", "Sounds/takeprop"));
}

TEST_F(NoticeTest, WaitIndicatorCountsDotsUntilItsKeyStopsIt) {
    // The second round shows that a stop resets the count: the first ends 2.5 s in, when a dot is
    // due again, yet the next starts with none.
    for (int round = 0; round < 2; ++round) {
        Manager().Waitting();
        RunFrames(2);
        for (const char* text : {"请稍等", "请稍等.", "请稍等..", "请稍等...", "请稍等"}) {
            EXPECT_THAT(Texts(), ElementsAre(text));
            RunSeconds(0.5f);
        }
        EXPECT_TRUE(Manager().Mask->Active());
        TapKey(engine::Key::E);
        EXPECT_THAT(Texts(), IsEmpty());
        EXPECT_FALSE(Manager().Mask->Active());
    }
}

class MissionTest : public ServicesTest {
protected:
    static constexpr float kHeight = 100;

    MissionTest() {
        // `\\n` puts a backslash and an n into the resource, while the banner is expected to show
        // real line breaks.
        ReplaceResource(engine::ResourceKind::Text, "Config/Strings", "[Mission]\nMission_7=run\\nhide\\n\n");
        Global::Instance().InitGlobalData();
        engine::RegisterScene("Hud", [](engine::Object& scene) {
            using namespace content;
            auto& banner =
                Group(Screen(scene, "Canvas"), "Banner", Centered({400, kHeight})).Add<MissionBox>();
            banner.titleTxt = Label(banner, "Title", Fill(), "");
            banner.contentTxt = Label(banner, "Content", Fill(), "");
        });
        OpenScene("Hud");
    }

    /// How much of the banner's height is below the top of the screen.
    static float Showing() { return engine::ScreenSize().y - CenterOf("Banner").y + kHeight / 2; }
};

TEST_F(MissionTest, BannerSlidesInFollowsTheWindowAndLeavesFiveSecondsAfterTheLastCall) {
    // At 0 the banner's lower edge just touches the top of the screen; at 100 its whole height is
    // in view.
    EXPECT_NEAR(Showing(), 0, 0.01f);
    Manager().ShowMission(7);
    RunSeconds(0.25f);
    EXPECT_NEAR(Showing(), kHeight / 2, 5);
    EXPECT_THAT(Texts("Banner"), ElementsAre("任务", "run\nhide\n"));

    RunSeconds(3);
    // Coming 3.25 s after the first call, this one starts the five seconds anew: the banner is
    // still whole 4.9 s later and gone after 5.6 s, slide included.
    Manager().ShowMission(7);
    engine::SetDevicePixels({800, 600});
    RunSeconds(4.9f);
    EXPECT_NEAR(Showing(), kHeight, 0.01f);
    EXPECT_NEAR(CenterOf("Banner").x, engine::ScreenSize().x / 2, 1);
    RunSeconds(0.7f);
    EXPECT_NEAR(Showing(), 0, 0.01f);
}

TEST_F(MissionTest, CloseDuringTheSlideWinsAndActsOnce) {
    Manager().ShowMission(7);
    RunSeconds(0.1f);
    Manager().CloseMission();
    RunSeconds(0.6f);
    EXPECT_NEAR(Showing(), 0, 0.01f);
    // The banner is already out, so a second close must not set it moving again.
    Manager().CloseMission();
    RunFrames();
    EXPECT_NEAR(Showing(), 0, 0.01f);
}

TEST_F(MissionTest, MissingTextOrBannerIsAnErrorButALateCloseIsNot) {
    EXPECT_THAT([] { Manager().ShowMission(8); },
                ThrowsMessage<std::runtime_error>(StrEq("Cant Find Mission :8")));
    Manager().ShowMission(7);
    // Neither this scene nor Hud adds a manager, so Manager() is still the one from Stage. The
    // close due five seconds after the earlier ShowMission(7) now finds no banner.
    OpenScene("Bare");
    EXPECT_THAT([] { Manager().ShowMission(7); },
                ThrowsMessage<std::runtime_error>(StrEq("Cant Find MissionBox")));
    RunSeconds(5.1f);
    EXPECT_THAT(Errors(), IsEmpty());
}

using DeveloperPanelTest = GameTest;

TEST_F(DeveloperPanelTest, OpensWithItsKeyAndAsksForGems) {
    LogIn();
    EXPECT_FALSE(IsShown("DebugPanel"));
    TapKey(engine::Key::F4);
    Press("SendDebugRequest");
    EXPECT_THAT(server.Take<protoPB::DebugRequest>(protoPB::Debug),
                ElementsAre(testing::Property(&protoPB::DebugRequest::cmd, "addgem")));

    DebugPanel& panel = *DebugPanel::Instance();
    DebugPanel::InitDropdown(*panel.cmdDropdown, *protoPB::EPointType_descriptor());
    EXPECT_THAT(panel.cmdDropdown->Options(), ElementsAre("NormalPoint", "RoleInitPoint", "PropPoint"));
    panel.GetItemText(4).text = "line";
    panel.GetItemText(4).text += " four";
    EXPECT_THAT(Texts(*panel.content), ElementsAre("line four"));

    TapKey(engine::Key::F4);
    EXPECT_FALSE(IsShown("DebugPanel"));
}

}  // namespace
