/*
 * Drives the client from launch to the lobby against a test server: version check, registering,
 * login with the stored cookie, and the ways each step can be refused. The fixture's helpers
 * submit names and check logins, while each test sends the server's replies itself, so a step goes
 * on only once its reply is sent. Relaunching or restarting within a test shows what outlives a
 * run. The last tests cover the loading scene on its own.
 */
#include "data/global.h"
#include "data/global_prefabs.h"
#include "data/local_storage.h"
#include "engine/io/device.h"
#include "engine/ui/input_field.h"
#include "link/link_test.h"
#include "link/loading.h"
#include "link/restart.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Property;

class StartUpTest : public LinkTest {
protected:
    void OpenForm() {
        Launch();
        PassVersionCheck();
    }

    /// The names that reach the server when the player submits `name`.
    std::vector<std::string> Submit(const std::string& name) {
        // Sets the text directly rather than by key presses, so names of any length reach the
        // form's own check.
        Find("NameInput").Require<engine::ui::InputField>().SetValue(name);
        Press("RegisterButton");
        std::vector<std::string> names;
        // A name that the form turns down yields an empty list, since no request was sent.
        for (const auto& request : server.Take<protoPB::RequestRegister>(protoPB::ReqRegister)) {
            names.push_back(request.rolename());
        }
        return names;
    }

    void ExpectLoginWith(const std::string& token) {
        AwaitScene("Login");
        // Matches a list of exactly one request, so a login sent twice fails as a wrong cookie
        // does.
        EXPECT_THAT(server.Take<protoPB::RequestLogin>(protoPB::ReqLogin),
                    ElementsAre(Property(&protoPB::RequestLogin::cookie, token)));
    }
};

TEST_F(StartUpTest, NewPlayerRegistersOnceAndIsKnownOnTheNextRun) {
    OpenForm();
    EXPECT_THAT(CutTexts(), IsEmpty());
    Type("小明");
    TapKey(engine::Key::Enter);
    // Comes before the server has answered, and must neither send a second request nor click
    // again.
    TapKey(engine::Key::Enter);
    const auto requests = server.Take<protoPB::RequestRegister>(protoPB::ReqRegister);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].rolename(), "小明");
    EXPECT_EQ(requests[0].deviceid(), engine::Device::Get().Id());
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/initsound", "Sounds/click"));

    server.Send(protoPB::ReqRegister,
                Proto<protoPB::ResponseRegister>(R"(Error: SE_NoneErr Cookie: "s3cret")"));
    ExpectLoginWith("s3cret");
    server.Send(protoPB::ReqLogin, Proto<protoPB::LoginResponse>("State: true RoleInfo { Gold: 9 }"));
    EXPECT_EQ(engine::ActiveSceneName(), "Lobby");
    EXPECT_EQ(Global::Instance().RoleInfo.value().Gold(), 9);
    EXPECT_TRUE(engine::Device::Get().KeepsScreenAwake());

    RelaunchGame();
    // No name is typed this time: the stored cookie alone has to lead past the form to the login.
    Launch();
    PassVersionCheck();
    ExpectLoginWith("s3cret");
    // The cookie is all that a login needs, so it must not be readable in the log.
    EXPECT_THAT(LogLines(), Each(Not(HasSubstr("s3cret"))));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StartUpTest, LogoPlaysToItsEndHoweverFastTheServerIs) {
    Launch();
    AwaitLink();
    server.Send(protoPB::CheckVersion, Proto<protoPB::CheckViersionRes>("IsCheck: true"));
    // The reply is already in, yet the first scene has to stay for this second and give way within
    // the next 0.3.
    RunSeconds(1);
    EXPECT_EQ(engine::ActiveSceneName(), "Init");
    RunSeconds(0.3f);
    EXPECT_EQ(engine::ActiveSceneName(), "Register");
}

TEST_F(StartUpTest, NameMustBeTwoToEightUtf16Units) {
    OpenForm();
    // Length is counted in UTF-16 units, where the emoji takes two: seven digits and an emoji make
    // 9, one too many, though they are 8 characters. Alone, the emoji makes 2 and passes below.
    for (const auto& [name, prompt] :
         std::map<std::string, std::string>{{"", "名字长度至少2个字符"},
                                            {"明", "名字长度至少2个字符"},
                                            {"123456789", "名字长度小于8个字符"},
                                            {"1234567😀", "名字长度小于8个字符"}}) {
        EXPECT_THAT(Submit(name), IsEmpty());
        EXPECT_EQ(TextOf("Prompt"), prompt);
    }
    // Typing again clears the prompt left by the last refused name.
    Press("NameInput");
    Type("x");
    EXPECT_EQ(TextOf("Prompt"), "");

    for (const std::string name : {"😀", " a", "一二三四五六七八"}) {
        EXPECT_THAT(Submit(name), ElementsAre(name));
        // Without an answer the form would stay locked, and the next name in the loop could not be
        // sent.
        server.Send(protoPB::ReqRegister);
    }
}

TEST_F(StartUpTest, EnterBeforeTheFormHasStartedDoesNothing) {
    Connect();
    engine::LoadScene("Register");
    RunFrames();
    TapKey(engine::Key::Enter);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StartUpTest, RefusedNameStoresNothingAndMayBeChanged) {
    OpenForm();
    // Of the right length, so only the server can tell that it shows nothing.
    EXPECT_THAT(Submit("\u3000\u3000"), ElementsAre("\u3000\u3000"));
    EXPECT_FALSE(CanPress("RegisterButton"));
    // The refusal carries a cookie all the same; the error has to win, so that nothing is stored.
    server.Send(protoPB::ReqRegister,
                Proto<protoPB::ResponseRegister>(R"(Error: SE_RegisterFailed Cookie: "x")"));
    EXPECT_EQ(TextOf("Prompt"), "注册失败，请换个名字  Please try another name");
    EXPECT_FALSE(LocalStorage::IsInited());
    EXPECT_THAT(Submit("Bo"), ElementsAre("Bo"));
}

TEST_F(StartUpTest, RefusedLoginReturnsToTheFormWithoutAWord) {
    // A stored cookie makes the launch go to the login instead of the form.
    LocalStorage::SetInitFlag("Ann", "stale");
    // Each reply lacks one half of a success: the first leaves State at its default of false, the
    // second has no RoleInfo. Either way the stored cookie stays.
    for (const char* reply : {"RoleInfo { Gold: 1 }", "State: true"}) {
        RelaunchGame();
        Launch();
        PassVersionCheck();
        server.Send(protoPB::ReqLogin, Proto<protoPB::LoginResponse>(reply));
        EXPECT_EQ(engine::ActiveSceneName(), "Register") << reply;
        EXPECT_FALSE(Global::Instance().RoleInfo);
        EXPECT_THAT(BoxTexts(), IsEmpty());
        EXPECT_EQ(LocalStorage::GetCookie(), "stale");
    }
}

TEST_F(StartUpTest, RestartKeepsTheProfileAndLeaksNoObjects) {
    LogIn();
    const auto prefabs = GlobalPrefabs::Instance();
    std::vector<std::size_t> liveCounts;
    // The count after the first restart is the baseline, so objects made once and kept do not pass
    // for a leak; only growth from one restart to the next does.
    for (int round = 0; round < 2; ++round) {
        Restart::ReLoadInitScene();
        PassVersionCheck();
        ExpectLoginWith("token");
        liveCounts.push_back(engine::Referable::LiveCount());
    }
    EXPECT_EQ(liveCounts[0], liveCounts[1]);
    EXPECT_EQ(Global::Instance().RoleInfo.value().PlayerName(), "Ann");
    EXPECT_TRUE(prefabs);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(StartUpTest, DuplicateKeyInATableIsLoggedAndTheStartUpGoesOn) {
    // Replaced before the launch, so that the start-up reads the table with ID 1 in it twice.
    ReplaceResource(engine::ResourceKind::Table, "Config/MallCfg",
                    Proto<protoPB::MallList>("Items { ID: 1 } Items { ID: 1 }").SerializeAsString());
    OpenForm();
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Config/MallCfg")));
}

TEST_F(StartUpTest, LoadingFillsItsBarForASecondAndThenSwitches) {
    engine::RegisterScene("Next", [](engine::Object&) {});
    Loading::LoadScene("Next");
    AwaitScene("Loading");
    RunSeconds(0.5f);
    EXPECT_NEAR(Find("Progress").Require<engine::ui::Slider>().Value(), 0.5f, 0.02f);
    // At 0.95 seconds in all the bar is not yet full; the 0.1 below takes it to 1.05, past the
    // switch.
    RunSeconds(0.45f);
    EXPECT_EQ(engine::ActiveSceneName(), "Loading");
    RunSeconds(0.1f);
    EXPECT_EQ(engine::ActiveSceneName(), "Next");
}

TEST_F(StartUpTest, LoadingWithoutANextSceneStays) {
    Loading::LoadScene("");
    // Twice the time that the bar takes to fill, and still the error is logged once, not in every
    // frame.
    RunSeconds(2);
    EXPECT_EQ(engine::ActiveSceneName(), "Loading");
    EXPECT_THAT(Errors(), ElementsAre("loading next scene is null"));
}

}  // namespace
