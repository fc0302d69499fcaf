/*
 * Runs the release builds of client and server as separate processes and judges them by their
 * output and exit status. One test lets two players register, meet in a room, play a melee and
 * leave; the other tries single command lines. ServerProgram reads the server's ports from its
 * output, and each Player is started with the HTTP one.
 */
#include <iostream>

#include "end_to_end/desktop.h"
#include "support/game_test.h"

namespace {

using engine::Vec2;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kClient = TILEBANG_RELEASE_BIN "/tilebang";
constexpr const char* kServer = TILEBANG_RELEASE_BIN "/tilebang-server";

/// Shows what a program printed if the test has failed, or is failing by an exception.
void ShowOnFailure(const ChildProcess& program) {
    // An exception that leaves a test is recorded as a failure only after the test's objects are
    // destroyed, so HasFailure alone would miss it here.
    if (testing::Test::HasFailure() || std::uncaught_exceptions() > 0) std::cerr << program.Output() << '\n';
}

// The program is stopped first, so that what it prints while ending is searched too.
void ExpectCleanExit(ChildProcess& program) {
    EXPECT_EQ(program.Terminate(), 0);
    for (const char* level : {"[warning]", "[error]", "[critical]"})
        EXPECT_THAT(program.Output(), Not(HasSubstr(level)));
}

struct ServerProgram {
    ServerProgram() {
        // "host:port, game port port"
        const std::string ports = program.AwaitLine("listening on ");
        const std::size_t colon = ports.rfind(':', ports.find(','));
        httpPort = ports.substr(colon + 1, ports.find(',') - colon - 1);
        gamePort = ports.substr(ports.rfind(' ') + 1);
    }
    ~ServerProgram() { ShowOnFailure(program); }

    // Declared before the program, so the folder exists when the command line is made and outlasts
    // the process object.
    TemporaryFolder data;
    // Port 0 lets the system choose a free port, so servers running side by side do not collide.
    ChildProcess program{{kServer, "--http-port", "0", "--game-port", "0", "--data-dir", data.Path()}};
    std::string httpPort;
    std::string gamePort;
};

/// Somebody at a computer, who has just started the game for the first time.
struct Player : Desktop {
    explicit Player(const ServerProgram& server)
        : program(On({kClient, "--size", kSize, "--data-dir", data.Path(), "--address-service",
                      "127.0.0.1:" + server.httpPort})) {}
    ~Player() { ShowOnFailure(program); }

    void AwaitScene(const std::string& name) { program.AwaitLine("showing " + name); }

    void Register(const std::string& name) {
        AwaitScene("Register");
        FocusWindow();
        Type(name);
        Tap("Return");
        AwaitScene("Lobby");
    }

    TemporaryFolder data;
    ChildProcess program;
};

/// The client inside the test serves only to find where the lobby's controls are.
class TwoWindowsTest : public GameTest {
protected:
    TwoWindowsTest() {
        LogIn();
        // A made-up room puts a row in the list, to measure where the guest will click.
        server.Send(protoPB::ReqRoomInfos,
                    Proto<protoPB::LobbyInfo>("RoomList { ID: 1 Type: GTMelee State: RsWaitingPlayer }"));
        RunFrames();
        firstRoom = CenterOf("RoomList/Room");
        newRoom = CenterOf("NewRoom");
        // Each control is measured once the press before it has brought it up.
        Press("NewRoom");
        modes = CenterOf("Modes");
        create = CenterOf("Create");
        Press("Modes");
        const auto options = Texts("Modes/Popup");
        // Options are numbered from 0 in the order of their texts, so the first would be
        // "Option0".
        melee =
            CenterOf("Option" + std::to_string(std::ranges::find(options, "混战 Melee") - options.begin()));
    }

    Vec2 firstRoom;
    Vec2 newRoom;
    Vec2 modes;
    Vec2 create;
    Vec2 melee;
};

TEST_F(TwoWindowsTest, TwoNewcomersPlayAMeleeAndLeave) {
    ServerProgram serverProgram;
    ChildProcess& log = serverProgram.program;
    Player host(serverProgram);
    Player guest(serverProgram);
    host.Register("Ann");
    guest.Register("Bo");

    host.ClickToReveal(newRoom, modes);
    host.ClickToReveal(modes, melee);
    host.ClickToReveal(melee, melee);
    host.Tap("Return");
    log.AwaitLine("player 1 has arrived");
    // The room may not be on the guest's screen yet, so the click is repeated until the guest's
    // output shows that it is in.
    AwaitTruth("the room to be listed", [&] {
        guest.Click(firstRoom);
        return guest.program.TakeLine("IdInRoom").has_value();
    });
    log.AwaitLine("player 2 has arrived");
    guest.Tap("Return");
    // The host may start only after the server has seen the guest ready.
    log.AwaitLine("player 2 is ready");
    host.Tap("Return");
    log.AwaitLine("GTMelee starts with 2 players");

    host.AwaitScene("Melee");
    guest.AwaitScene("Melee");
    // The guest stays still while the host keeps dropping bombs where it stands, until one ends
    // the match.
    AwaitTruth("the host to be blown up", [&] {
        host.Tap("space");
        return log.TakeLine("the match is over").has_value();
    });
    for (Player* player : {&host, &guest}) {
        player->program.AwaitLine("GameOver");
        player->Tap("Return");
    }
    for (Player* player : {&host, &guest}) {
        player->AwaitScene("Lobby");
        ExpectCleanExit(player->program);
    }
    // The server goes last, as a client that lost its link might print a warning.
    ExpectCleanExit(log);
}

TEST(ProgramsTest, CommandLinesAreAnsweredAndTroubleIsNamed) {
    const ServerProgram running;
    const TemporaryFolder data;
    // Each command must succeed or fail as given and print `says`. The cases with env -i run
    // without DISPLAY, and the last two ask for ports that `running` already holds.
    const struct {
        std::vector<std::string> command;
        bool succeeds;
        std::string says;
    } cases[] = {
        {{kClient, "--help"}, true, "--address-service"},
        {{kClient, "--version"}, true, "1.2"},
        {{kClient, "--size", "0x0"}, false, "--size"},
        {{kClient, "--help"}, true, "[fd77::1]:9001"},
        {{kClient, "--address-service", "fd77::1"}, false, "an IPv6 host goes in brackets"},
        {{"env", "-i", kClient, "--data-dir", data.Path(), "--address-service", "[fd77::1]:9001"},
         false,
         "there is no display"},
        {{"env", "-i", kClient, "--data-dir", data.Path()}, false, "there is no display"},
        {{kServer, "--help"}, true, "--game-port"},
        {{kServer, "--version"}, true, "1.2"},
        {{kServer, "--data-dir", data.Path(), "--http-port", "0", "--game-port", running.gamePort},
         false,
         running.gamePort},
        {{kServer, "--data-dir", data.Path(), "--game-port", "0", "--http-port", running.httpPort},
         false,
         running.httpPort},
    };
    for (const auto& [command, succeeds, says] : cases) {
        SCOPED_TRACE(testing::PrintToString(command));
        ChildProcess program(command);
        const int status = program.AwaitExit();
        EXPECT_EQ(status == 0, succeeds);
        // By the shell's convention, 126 and 127 mean that a program could not be run, and 128 + n
        // that signal n ended it, such as 139 for signal 11.
        EXPECT_LT(status, 126) << "it crashed, or did not start";
        EXPECT_THAT(program.Output(), HasSubstr(says));
    }
}

}  // namespace
