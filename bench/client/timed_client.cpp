/*
 * Runs the game client without pacing and records how long each frame takes. EnterMatch fills the
 * global store as a started game would, then loads the scene. RunFrame appends to frames, which
 * the benchmarks read and empty.
 */
#include "bench/client/timed_client.h"

#include <array>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "bench/figures.h"
#include "data/global.h"
#include "engine/render/screenshot.h"
#include "link/client.h"
#include "link/loading.h"

namespace bench {
namespace {

// Indexed by player number minus one, so the local player is the first RTHuman.
constexpr std::array<protoPB::ERoleType, TimedClient::kPlayerCount> kCast{
    protoPB::RTHuman,  protoPB::RTOldMan, protoPB::RTThor,     protoPB::RTChGirl,
    protoPB::RTNinjia, protoPB::RTWuKong, protoPB::RTEngineer, protoPB::RTHuman};

}  // namespace

TimedClient::TimedClient() {
    // Turns off waiting for the display's refresh, which would otherwise be part of each frame's
    // time.
    SDL_GL_SetSwapInterval(0);
    LogIn();
    RunSeconds(0.5f);
}

void TimedClient::EnterMatch(const std::string& scene, const std::vector<int>& cells) {
    Global& store = Global::Instance();
    const protoPB::RoomConfig* room = store.RoomCfg.GetRoomCfg(scene);
    if (!room) throw std::invalid_argument("no game mode is played in " + scene);

    protoPB::StartGameData start;
    start.set_gametype(room->type());
    std::vector<protoPB::RoleInfoInRoom> players;
    for (int id = 1; id <= kPlayerCount; ++id) {
        *start.add_roleinfo() =
            Proto<protoPB::RoleInitInfo>(fmt::format("RoleId: {} GID: {}", id, cells.at(id - 1)));
        players.push_back(
            Proto<protoPB::RoleInfoInRoom>(fmt::format("ID: {0} Name: 'Player{0}' Team: {1}", id, id % 2)));
        players.back().set_roletype(kCast.at(id - 1));
    }
    // The store is filled before the scene is loaded. Teams alternate: odd players are in team 1,
    // even ones in team 0.
    Client::GetInstance()->SetRoleID(kLocalPlayer);
    store.CurGameType = room->type();
    store.GameData.emplace(start, players);

    Loading::LoadScene(scene);
    AwaitScene(scene);
    frames = {frames.back()};
}

int TimedClient::PlayerOfType(protoPB::ERoleType type) {
    return static_cast<int>(std::find(kCast.begin(), kCast.end(), type) - kCast.begin()) + 1;
}

void TimedClient::PushKey(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    // SDL copies the event, so the local variable may go. The next PumpEvents picks it up.
    SDL_PushEvent(&event);
}

void TimedClient::RunFrame(float seconds) {
    const engine::Ref<engine::Object> scene = engine::SceneRoot();
    const auto start = Clock::now();
    display.window.PumpEvents(engine::Input::Get());
    EngineRig::RunFrame(seconds);
    const auto stepped = Clock::now();
    if (scene) display.Show();
    // Drawing commands may still be queued after the swap; this waits for them. If the step ends
    // at 4 ms and this returns at 11, whole is 11 and allButDrawing 4.
    glFinish();
    frames.push_back(
        {Milliseconds(Clock::now() - start), Milliseconds(stepped - start), engine::FrameDrawStats()});
    // The scripted server's work is not the client's, so it stays out of the timing.
    server.AnswerPings();
}

void TimedClient::SaveScreenshot(const std::string& file) {
    // Drawn once more, because a swap leaves the contents of the back buffer undefined. It adds
    // nothing to frames.
    display.Draw();
    engine::Screenshot::Take().SavePng(file);
}

void TimedClient::RequireNoErrors() const {
    if (!Errors().empty()) throw std::runtime_error("the client logged: " + Errors().front());
}

}  // namespace bench
