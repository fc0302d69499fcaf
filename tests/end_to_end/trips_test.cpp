#include <functional>
#include <iostream>
#include <map>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "data/global.h"
#include "end_to_end/desktop.h"
#include "engine/io/files.h"
#include "screens/characters/select_role_item.h"
#include "server/server_process.h"
#include "support/game_test.h"
#include "support/wire/wire_player.h"

namespace {

using engine::Vec2;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kClient = TILEBANG_RELEASE_BIN "/tilebang";

/// One player's computer, with one data folder, from which the game is started again and again.
class Computer : public Desktop {
public:
    /// Plays on `server` from start-up to the lobby, naming the player `name` if the name form comes, and
    /// quits. Returns the account that the server logged the client in to.
    std::string Visit(
        ServerProcess& server, const std::string& name = "",
        const std::function<void()>& inTheLobby = [] {}) {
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
            inTheLobby();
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

    /// The login that the client keeps for a server. Neither is the server of this machine's own folder, so
    /// neither has the home login's plain names.
    std::string Token(const ServerProcess& server) const {
        const std::string key = "Cookie@127.0.0.1:" + std::to_string(server.httpPort);
        return nlohmann::json::parse(engine::ReadFile(data.Path() + "/settings.json").value()).at(key);
    }

private:
    TemporaryFolder data;
};

/// The client inside the test serves only to find where the lobby's controls are, for a player who owns
/// Gramps beside the character that every account owns.
class TripsTest : public GameTest {
protected:
    TripsTest() {
        LogIn();
        Global::Instance().RoleInfo->AddRoleType(protoPB::RTOldMan);
        characters = CenterOf("Characters");
        figure = CenterOf("Player/Figure");
        Press("Characters");
        for (auto* card : engine::FindComponents<SelectRoleItem>()) cards[card->RoleType()] = CenterOf(*card);
        done = CenterOf("Done");
    }

    /// Chooses a character that the player owns, and closes the screen.
    void Choose(const Computer& computer, protoPB::ERoleType character) {
        computer.FocusWindow();
        computer.ClickToReveal(characters, cards.at(character));
        computer.Click(cards.at(character));
        computer.ClickToReveal(done, cards.at(character));
    }
    /// The lobby's picture of the chosen character, once the lobby has drawn it and it stays still.
    std::string Figure(const Computer& computer) const {
        std::string last;
        AwaitTruth("the lobby to show the character", [&] {
            last = computer.PixelsAround(figure);
            return last == computer.PixelsAround(figure);
        });
        return last;
    }

    Vec2 characters;
    Vec2 figure;
    Vec2 done;
    std::map<protoPB::ERoleType, Vec2> cards;
};

TEST_F(TripsTest, AccountOnTheFirstServerIsFoundAfterPlayingOnASecond) {
    const TemporaryFolder homeData;
    const TemporaryFolder awayData;
    ServerProcess home(homeData.Path());
    ServerProcess away(awayData.Path());
    Computer computer;

    const std::string ann = computer.Visit(home, "Ann");
    // Something done there, to know the account again: the welcome gold, spent.
    const int gold = [&] {
        WirePlayer player(home.port);
        EXPECT_EQ(player.LogIn(computer.Token(home)).roleinfo().playername(), "Ann");
        const auto bought = player.Unlock(protoPB::RTOldMan, false);
        EXPECT_EQ(bought.err(), protoPB::SE_NoneErr);
        return bought.curgold();
    }();
    home.program.AwaitLine("logged in as account " + ann);

    const std::string bo = computer.Visit(away, "Bo");
    EXPECT_EQ(computer.Visit(home), ann);
    EXPECT_EQ(computer.Visit(away), bo);
    EXPECT_EQ(computer.Visit(home), ann);

    // Each server keeps the character chosen there: Gramps at home, and on the other, where the player owns
    // Gramps too, the character that every account owns.
    {
        WirePlayer player(away.port);
        EXPECT_EQ(player.LogIn(computer.Token(away)).roleinfo().playername(), "Bo");
        EXPECT_EQ(player.Unlock(protoPB::RTOldMan, false).err(), protoPB::SE_NoneErr);
    }
    std::string human, gramps;
    computer.Visit(home, "", [&] {
        human = Figure(computer);
        Choose(computer, protoPB::RTOldMan);
        gramps = Figure(computer);
    });
    EXPECT_NE(human, gramps);
    computer.Visit(away, "", [&] { Choose(computer, protoPB::RTHuman); });
    computer.Visit(home, "", [&] { EXPECT_EQ(Figure(computer), gramps) << "the other server's choice"; });

    const auto found = WirePlayer(home.port).LogIn(computer.Token(home)).roleinfo();
    EXPECT_EQ(found.playername(), "Ann");
    EXPECT_EQ(found.gold(), gold);
}

}  // namespace
