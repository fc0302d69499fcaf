/*
 * Makes the settings file impossible to write, registers, and checks that the player is told of it
 * before the login goes on with the cookie just received.
 */
#include <filesystem>

#include "link/link_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class UnsavedLoginTest : public LinkTest {};

TEST_F(UnsavedLoginTest, PlayerIsToldWhereTheLoginCouldNotBeKeptBeforeGoingOn) {
    Launch();
    PassVersionCheck();
    // Where the settings should be replaced, there is a folder.
    const std::string file = DataFolder() + "/settings.json";
    // The file has to go first, as a folder cannot be created over it; a file cannot then replace
    // the folder.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);

    Type("小明");
    TapKey(engine::Key::Enter);
    server.Send(protoPB::ReqRegister,
                Proto<protoPB::ResponseRegister>(R"(Error: SE_NoneErr Cookie: "s3cret")"));
    // The registration succeeded, but the form's scene has to wait until the box is closed.
    RunFrames(2);
    EXPECT_EQ(engine::ActiveSceneName(), "Register");
    ASSERT_THAT(BoxTexts(), ElementsAre("提示", HasSubstr("\n" + DataFolder())));
    RunSeconds(1);
    EXPECT_THAT(CutTexts(), IsEmpty());

    // Enter now answers the box rather than submitting the name again.
    TapKey(engine::Key::Enter);
    AwaitScene("Login");
    server.Send(protoPB::ReqLogin, Proto<protoPB::LoginResponse>("State: true RoleInfo { Gold: 9 }"));
    EXPECT_EQ(engine::ActiveSceneName(), "Lobby") << "the account still serves this run";
}

}  // namespace
