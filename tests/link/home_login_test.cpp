#include <cstdlib>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "data/local_storage.h"
#include "link/link_test.h"
#include "support/temporary_folder.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The test's own process stands for the server of this machine's folder while it holds the folder's lock:
/// the scripted services listen in it, where the lock file says.
class HomeLoginTest : public LinkTest {
protected:
    HomeLoginTest() {
        if (const char* given = std::getenv("XDG_DATA_HOME")) before = given;
        setenv("XDG_DATA_HOME", serverData.Path().c_str(), 1);
    }
    ~HomeLoginTest() override {
        LetGoOfTheFolder();
        if (before) {
            setenv("XDG_DATA_HOME", before->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    void HoldTheFolder() {
        const std::string folder = serverData.Path() + "/tilebang";
        std::filesystem::create_directories(folder);
        held = open((folder + "/server.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(held, 0);
        ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
        const std::string line = server.WebAddress() + "\n";
        ASSERT_EQ(write(held, line.data(), line.size()), std::ssize(line));
    }
    /// As a server that stops does; the scripted services go on listening, as another's would.
    void LetGoOfTheFolder() {
        if (held >= 0) close(held);
        held = -1;
    }

    std::vector<std::string> CookiesSent() {
        std::vector<std::string> cookies;
        for (const auto& request : server.Take<protoPB::RequestLogin>(protoPB::ReqLogin))
            cookies.push_back(request.cookie());
        return cookies;
    }

    TemporaryFolder serverData;
    std::optional<std::string> before;
    int held = -1;
};

TEST_F(HomeLoginTest, GoesToTheServerOfTheFolderAloneAndNotToWhatListensThereAfterItStops) {
    HoldTheFolder();
    LocalStorage::PlayOnHomeServer(server.WebAddress());
    LocalStorage::SetInitFlag("Ann", "home-token");

    Launch();
    PassVersionCheck();
    EXPECT_EQ(engine::ActiveSceneName(), "Login");
    EXPECT_THAT(CookiesSent(), ElementsAre("home-token"));

    // The server stops, and another program answers on its port: the restart after the lost link must not
    // hand it the login.
    LetGoOfTheFolder();
    server.CloseLink();
    EXPECT_EQ(AwaitBox(), kLinkLost);
    Press("Ok");
    PassVersionCheck();
    EXPECT_EQ(engine::ActiveSceneName(), "Register");
    EXPECT_THAT(CookiesSent(), IsEmpty());
}

}  // namespace
