#pragma once

#include <deque>

#include <gmock/gmock.h>

#include "end_to_end/keyboard.h"
#include "end_to_end/lockstep.h"
#include "match/characters/role.h"
#include "support/engine_rig.h"
#include "support/wire/local_server.h"
#include "support/wire/wire_player.h"

/// The whole client, worked like a player, against the real server. Everybody else is a WirePlayer.
/// A step that does not come about throws, and any error line of the client fails the test.
class EndToEndTest : public testing::Test, public EngineRig {
protected:
    EndToEndTest();
    ~EndToEndTest() override;

    /// Once the client has connected, the server runs with it.
    void RunFrame(float seconds) override;

    // Two ways to the lobby.

    /// From an empty data folder, through the name form.
    void RegisterAsNewcomer();
    /// As a returning player who owns every character.
    void LogInAs(protoPB::ERoleType character);

    /// Signs up another player, who owns every character.
    WirePlayer& AddOther();
    /// From the lobby to the match. The others join with these characters, taken in turn, so in a team
    /// mode the first is a rival and the second a teammate.
    void Host(protoPB::EGameType mode,
              const std::vector<protoPB::ERoleType>& characters = {protoPB::RTHuman});
    void StartTutorial();
    /// Waits for the result box, checks it and the lobby behind it against what the player has won, and
    /// leaves everybody in the lobby.
    void Collect(server::Reward reward);

    /// Plays until `done`, for at most `limit` seconds. Frames are long while nobody steers.
    void Await(std::string_view what, const std::function<bool()>& done, float limit = 30);
    void AwaitScene(std::string_view name);
    void AwaitLife(int player, server::Life life);
    /// Walks the client's character to the middle of a cell, first along x.
    void WalkTo(server::Cell cell);
    /// Puts another player on a cell, standing.
    void Put(WirePlayer& other, server::Cell cell) const {
        Teleport(Arena(), other.Number(), cell);
        other.Report(Arena().grid.Centre(cell));
    }

    /// Stops the server's clock until the client has caught up, and compares the two.
    void ExpectAgreement();

    /// The server's side of the newest match.
    const server::Arena& Arena() const { return server.MatchIn(room); }
    const server::Character& OnServer(int player) const { return Arena().characters.at(player); }
    static Role& OnClient(int player);
    static int Me();

    LocalServer server;
    Lockstep lockstep{server};
    Keyboard keyboard;
    std::deque<WirePlayer> others;
    /// Runs after each step of the server's rules.
    std::function<void()> everyStep = [] {};

private:
    void Connect(std::string_view firstScene);
    void EnterLobby();
    void KeepOthersHeard();

    bool linked = false;
    int room = 0;
    server::Reward totals;
    server::Time sinceOthersSpoke{};
};
