#pragma once

#include <gmock/gmock.h>

#include "link/web_client.h"
#include "support/engine_rig.h"
#include "support/proto_text.h"
#include "support/scripted_server.h"

/// The whole client with all its content, worked like a player (see EngineRig), against a scripted server.
/// No scene is open until a test starts one. A step that does not come about throws.
class GameTest : public testing::Test, public EngineRig {
public:
    /// "Ann", with 500 gold, 100 gems and 120 rank points, who owns RTHuman.
    static protoPB::RoleData DefaultProfile();
    /// Gives a match scene another map, bottom row first.
    static void ReplaceMap(const std::string& scene, const std::vector<std::string>& rows);

    /// Then the server answers the pings that are due.
    void RunFrame(float seconds) override;

protected:
    GameTest();
    ~GameTest() override;

    /// From start-up to the lobby, as a returning player. The lobby has started and what it sent is there to
    /// take; the sounds and the log of the start-up are cleared.
    void LogIn(const protoPB::RoleData& profile = DefaultProfile());

    /// Loads a scene directly, and runs the frame in which it starts.
    void OpenScene(std::string_view name);
    /// Runs until a scene has opened, by way of "Loading" or not, and then the frame in which it starts.
    void AwaitScene(std::string_view name);

    /// The title and the text of the open Info or OKCancel box; nothing when there is none.
    static std::vector<std::string> BoxTexts();

    // The steps of LogIn(), for tests of the start-up.

    /// Opens "Init".
    void Launch() { OpenScene("Init"); }
    /// Runs frames, and lets the server answer lookups and take connections, until `done`.
    void ServeUntil(const std::function<bool()>& done);
    /// Serves until a new link is up and the client has asked for its version to be checked.
    void AwaitLink();
    /// Accepts the version on a new link, and runs until "Register" or "Login" has started.
    void PassVersionCheck();
    /// As if the program ended and started again: only the data folder is left, and no scene is open.
    void RelaunchGame();

    ScriptedServer server{*this};
    /// How long the gate may keep the client waiting, from the next RelaunchGame() on.
    std::chrono::milliseconds gateTimeOut = WebClient::Settings{}.gateTimeOut;
    /// Where the client asks for the gate, from the next RelaunchGame() on; empty for the scripted server.
    std::string addressService;

private:
    void StartAfresh();
};
