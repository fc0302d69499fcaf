/*
 * Runs the client on one input of bytes, which decides both what the server sends and what the
 * player does. Each Play function builds an Ordeal, puts the global state in the shape its scene
 * expects, and calls Run, which opens the scene and takes steps until the input is used up. Faults
 * noted by the watched client are thrown after the step in which they appear. The draws share one
 * Choices object, so reordering two of them changes how kept inputs play.
 */
#include "data/global.h"
#include "data/local_storage.h"
#include "engine/core/time.h"
#include "engine/ui/interface.h"
#include "fuzz/hostile_server.h"
#include "fuzz/targets.h"
#include "fuzz/watched_client.h"
#include "link/client.h"
#include "match/grid/grid.h"
#include "services/msg_box_manager.h"

namespace fuzz {
namespace {

using engine::Key;

/// No host: the lookup fails at once and without a socket, which leaves the receive queue to us.
constexpr const char* kNoAddress = "[";

/// A client in the hands of a hostile server and a restless player.
class Ordeal {
public:
    /// The client is then in "Init".
    explicit Ordeal(std::string_view input) : choices(input) {
        client.Launch(kNoAddress);
        // The failed lookup is expected to end in a message box, which would otherwise lie over
        // the scene when play begins.
        CloseBox();
    }

    void LogIn() {
        protoPB::RoleData profile;
        values.Fill(profile);
        Global::Instance().InitRoleInfos(profile);
        LocalStorage::SetInitFlag("Ann", "token");
    }

    /// As player 1.
    void JoinRoom(protoPB::EGameType type) {
        LogIn();
        Client::GetInstance()->SetRoleID(1);
        Global::Instance().CurGameType = type;
    }

    protoPB::EGameType VersusType() {
        return choices.Among({protoPB::GTHat, protoPB::GTMelee, protoPB::GTTeam});
    }

    /// Plays the rest of the input.
    void Run(std::string_view scene) {
        // Launch has already led to "Init", so only another scene is opened. The map width is read
        // after that; if the configuration has none, values keeps the width it had.
        if (scene != engine::ActiveSceneName()) client.Open(scene);
        if (const int width = Grid().CurTiledCfg().tiledxcount(); width > 0) values.mapWidth = width;
        // Every step spends at least one byte on its first draw, so the loop ends when the input
        // does.
        while (!choices.Done()) {
            Step();
            if (!Client::GetInstance()) client.finds.Add("a restart led to no new connection object");
            client.finds.ThrowIfAny();
        }
        // The last step may have only queued input or a package, so two more frames let it take
        // effect.
        client.RunFrames(2);
        client.Finish();
    }

    Choices choices;
    WildValues values{choices};

private:
    void Step() {
        // A byte is taken modulo 100, so 0 to 55 come up three times in 256 and the rest twice:
        // 200 of the 256 byte values lead to a package, and 2 to the rare steps at the end.
        const int draw = choices.Below(100);
        if (draw < 72) return Receive(WildPackage(choices, values));
        if (draw < 82) return RunFrames(1, EngineRig::kFrame);
        if (draw < 88) return RunFrames(choices.Among({1, 1, 2, 3, 6, 12}), engine::kLongestFrame);
        if (draw < 93) return UseKey();
        if (draw < 97) return UseControl();
        if (draw < 98) return CloseBox();
        if (draw < 99) return client.Paint();
        if (choices.OneIn(4)) Receive(Package(protoPB::Disconnect));
        if (choices.OneIn(4)) RunFrames(1, 0);
    }

    static void Receive(Package package) {
        // The connection is looked up anew for each package, because a restart replaces it. The
        // package is dropped if there is none, or if its data plus two bytes would overflow the
        // receive buffer.
        const auto receiver = Client::GetInstance();
        const bool fitsAFrame = package.GetData().size() + sizeof(std::int16_t) <= KelNet::RecvMaxBufSize;
        if (receiver && fitsAFrame) receiver->Receive(std::move(package));
    }

    void RunFrames(int count, float seconds) {
        Trace(fmt::format("{} frames of {} s in {}", count, seconds, engine::ActiveSceneName()));
        while (count-- > 0) client.RunFrame(seconds);
    }

    void UseKey() {
        const Key key =
            choices.Among({Key::Up, Key::Down, Key::Left, Key::Right, Key::Up, Key::Right, Key::Space,
                           Key::Space, Key::Q, Key::Q, Key::Enter, Key::Escape, Key::Backspace});
        Trace(fmt::format("key {}", static_cast<int>(key)));
        engine::Input::Get().Post(engine::KeyEvent{key, true});
        if (engine::Input::Get().textCaret) engine::Input::Get().Post(engine::TextEvent{"Bo"});
        // Half the time the key gets no release, so it stays pressed into later steps.
        if (!choices.OneIn(2)) engine::Input::Get().Post(engine::KeyEvent{key, false});
    }

    /// Clicks where a control is, whatever lies over it.
    void UseControl() {
        // These pointers lead into the interface's own list, so no frame may run until the click
        // point has been copied out.
        std::vector<const engine::ui::Interface::Placed*> controls;
        for (const auto& placed : engine::ui::Interface::Get().Widgets()) {
            if (dynamic_cast<const engine::ui::Control*>(placed.widget.Get())) controls.push_back(&placed);
        }
        if (controls.empty()) return;
        const auto* chosen = choices.Among(controls);
        Trace("click " + chosen->widget->Self().name);
        const engine::Vec2 middle = chosen->frame.onScreen.Center();
        using Phase = engine::PointerEvent::Phase;
        engine::Input::Get().Post(engine::PointerEvent{Phase::Down, engine::kMousePointer, middle});
        client.PointerUp(middle);
    }

    static void CloseBox() { MsgBoxManager::Instance()->CloseCurrentMsgBox(); }

    WatchedClient client;
};

/// A well-formed one, since PlayWaitingRoom tries the others.
InGameData MatchOf(protoPB::EGameType type, Choices& choices) {
    protoPB::StartGameData start;
    start.set_gametype(type);
    std::vector<protoPB::RoleInfoInRoom> players;
    // The trace below reads four players, so kPlayers must be at least 4. Odd ids get team 1, even
    // ones team 0.
    for (int id = 1; id <= WildValues::kPlayers; ++id) {
        protoPB::RoleInfoInRoom& player = players.emplace_back();
        player.set_id(id);
        player.set_name("Ann");
        player.set_team(id % 2);
        player.set_roletype(static_cast<protoPB::ERoleType>(1 + choices.Below(protoPB::ERoleType_MAX)));
        protoPB::RoleInitInfo& place = *start.add_roleinfo();
        place.set_roleid(id);
        place.set_gid(choices.Among({0, 14, 60, 91, 103, 194}));
    }
    Trace(fmt::format("characters {} {} {} {}", players[0].roletype(), players[1].roletype(),
                      players[2].roletype(), players[3].roletype()));
    return {start, players};
}

}  // namespace

void PlayStartUp(std::string_view input) {
    Ordeal ordeal(input);
    if (ordeal.choices.OneIn(2)) Global::Instance().GCData.emplace(LocalUser{});
    ordeal.Run(ordeal.choices.Among({"Init", "Register", "Login"}));
}

void PlayLobby(std::string_view input) {
    Ordeal ordeal(input);
    if (ordeal.choices.OneIn(2)) Global::Instance().GCData.emplace(LocalUser{});
    ordeal.LogIn();
    ordeal.Run("Lobby");
}

void PlayWaitingRoom(std::string_view input) {
    Ordeal ordeal(input);
    ordeal.JoinRoom(ordeal.VersusType());
    ordeal.Run("InRoom");
}

void PlayVersus(std::string_view input) {
    Ordeal ordeal(input);
    // Drawn once and used for both the room and the match, so that they agree; the scene then
    // comes from the match's own room configuration.
    const protoPB::EGameType type = ordeal.VersusType();
    ordeal.JoinRoom(type);
    const std::string scene =
        Global::Instance().GameData.emplace(MatchOf(type, ordeal.choices)).RoomCfg.value().scenename();
    ordeal.Run(scene);
}

void PlayTutorial(std::string_view input) {
    Ordeal ordeal(input);
    ordeal.JoinRoom(protoPB::GTTutorial);
    ordeal.Run("Tutorial");
}

}  // namespace fuzz
