#include <iostream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "end_to_end/desktop.h"
#include "engine/io/files.h"
#include "server/server_process.h"
#include "support/wire/wire_player.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kClient = TILEBANG_RELEASE_BIN "/tilebang";

/// One player's computer, with one data folder, from which the game is started again and again.
class Computer : public Desktop {
public:
    /// Plays on `server` from start-up to the lobby, naming the player `name` if the name form comes, and
    /// quits. Returns the account that the server logged the client in to.
    std::string Visit(ServerProcess& server, const std::string& name = "") {
        ChildProcess client(On({kClient, "--size", kSize, "--data-dir", data.Path(), "--address-service",
                                "127.0.0.1:" + std::to_string(server.httpPort)}));
        try {
            // The name form or the lobby, whichever comes, so that a login that is not found fails at once.
            std::string scene = "Init";
            while (scene == "Init" || scene == "Login") scene = client.AwaitLine("showing ");
            if (scene != (name.empty() ? "Lobby" : "Register"))
                throw std::runtime_error("the game showed " + scene + " after its start");
            if (!name.empty()) {
                FocusWindow();
                Type(name);
                Tap("Return");
                client.AwaitLine("showing Lobby");
            }
            const std::string account = server.program.AwaitLine("logged in as account ");
            EXPECT_EQ(client.Terminate(), 0);
            EXPECT_EQ(client.Output().find("showing Register") != std::string::npos, !name.empty());
            EXPECT_THAT(client.Output(), Not(HasSubstr("[error]")));
            if (testing::Test::HasFailure()) std::cerr << client.Output() << '\n';
            return account;
        } catch (...) {
            std::cerr << client.Output() << '\n';
            throw;
        }
    }

    /// The login that the client keeps for the server of the first registration.
    std::string FirstToken() const {
        return nlohmann::json::parse(engine::ReadFile(data.Path() + "/settings.json").value()).at("Cookie");
    }

private:
    TemporaryFolder data;
};

TEST(TripsTest, AccountOnTheFirstServerIsFoundAfterPlayingOnASecond) {
    const TemporaryFolder homeData;
    const TemporaryFolder awayData;
    ServerProcess home(homeData.Path());
    ServerProcess away(awayData.Path());
    Computer computer;

    const std::string ann = computer.Visit(home, "Ann");
    // Something done there, to know the account again: the welcome gold, spent.
    const int gold = [&] {
        WirePlayer player(home.port);
        EXPECT_EQ(player.LogIn(computer.FirstToken()).roleinfo().playername(), "Ann");
        const auto bought = player.Unlock(protoPB::RTOldMan, false);
        EXPECT_EQ(bought.err(), protoPB::SE_NoneErr);
        return bought.curgold();
    }();
    home.program.AwaitLine("logged in as account " + ann);

    const std::string bo = computer.Visit(away, "Bo");
    EXPECT_EQ(computer.Visit(home), ann);
    EXPECT_EQ(computer.Visit(away), bo);
    EXPECT_EQ(computer.Visit(home), ann);

    const auto found = WirePlayer(home.port).LogIn(computer.FirstToken()).roleinfo();
    EXPECT_EQ(found.playername(), "Ann");
    EXPECT_EQ(found.gold(), gold);
}

}  // namespace
