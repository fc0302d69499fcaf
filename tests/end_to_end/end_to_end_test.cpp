/*
 * Drives the whole client against a server in the same process, from first connection to the
 * result of a match. Until the client is connected the server is polled by hand; after that
 * RunFrame moves both through the lockstep, and the waits and walks are built on it. `room` counts
 * the rooms created, so that Arena() finds the newest match, and `totals` holds the gold and rank
 * the player should have. The usual order is RegisterAsNewcomer or LogInAs, then AddOther, Host or
 * StartTutorial, and Collect.
 */
#include "end_to_end/end_to_end_test.h"

#include <spdlog/spdlog.h>

#include "content/content.h"
#include "data/global.h"
#include "data/local_storage.h"
#include "end_to_end/match_view.h"
#include "engine/core/time.h"
#include "link/client.h"
#include "match/grid/grid.h"
#include "match/hud/result_box.h"
#include "match/scene/game_scene.h"

using server::Direction;
using namespace std::chrono_literals;

namespace {

// Debug requests have to be allowed, since SignUpWithEveryCharacter asks for gems through one.
server::Options GenerousServer() {
    server::Options options = LoopbackOptions();
    options.allowDebug = true;
    return options;
}

void SignUpWithEveryCharacter(WirePlayer& player, const std::string& name) {
    player.SignUp(name);
    protoPB::DebugRequest gems;
    gems.set_cmd("addgem");
    for (int type = protoPB::ERoleType_MIN; type <= protoPB::ERoleType_MAX; ++type) {
        // Gems are asked for before each unlock, so that one request need not cover the whole
        // list.
        player.Send(protoPB::Debug, gems);
        player.Unlock(static_cast<protoPB::ERoleType>(type), true);
    }
}

// Gives the position in the store's own list, which runs from the highest type down. The "Modes"
// choice must show the same order; a mode without a row would give the length of the list.
int PlaceInModeList(protoPB::EGameType mode) {
    const auto& modes = Global::Instance().RoomCfg.GetAllRoomCfg();
    return static_cast<int>(std::ranges::find(modes, mode, &protoPB::RoomConfig::type) - modes.begin());
}

}  // namespace

EndToEndTest::EndToEndTest() : server(GenerousServer()) {
    spdlog::set_level(spdlog::level::warn);
    // The store is shared by the whole process, so what an earlier test loaded is cleared here.
    Global::Instance() = {};
    content::RegisterAll({.addressService = lockstep.AddressService()});
    LocalStorage::SetBuiltInServerAddress(lockstep.AddressService());
}

EndToEndTest::~EndToEndTest() {
    // The client goes before the server, so that it never sees the link drop.
    Shutdown();
    // Checked after Shutdown, so errors logged while the client closes count too.
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

void EndToEndTest::Connect(std::string_view firstScene) {
    engine::LoadScene("Init");
    // `linked` is still false, so frames do not drive the server yet and it has to be polled here.
    const bool connected = WaitUntil([&] {
        server.Poll();
        return Client::GetInstance() && Client::GetInstance()->IsConnected();
    });
    if (!connected) throw std::runtime_error("the client did not connect");

    linked = true;
    AwaitScene(firstScene);
}

// The server's steps for this stretch of time come first, each followed by the hook, then the
// client's frame, and then the exchange of messages.
void EndToEndTest::RunFrame(float seconds) {
    if (!linked) return EngineRig::RunFrame(seconds);
    lockstep.Advance(seconds, [this] {
        KeepOthersHeard();
        everyStep();
    });
    EngineRig::RunFrame(seconds);
    lockstep.Exchange();
}

// Lets each other player send something every 5 s, even one with nothing to do. The time is
// counted in server steps, so it stands still while the clock is paused.
void EndToEndTest::KeepOthersHeard() {
    sinceOthersSpoke += server::kStep;
    if (sinceOthersSpoke < 5s) return;
    sinceOthersSpoke = {};
    for (WirePlayer& other : others) other.Sync();
}

void EndToEndTest::RegisterAsNewcomer() {
    Connect("Register");
    Type("Ann");
    Press("RegisterButton");
    EnterLobby();
}

// An earlier visit over the wire creates the account and leaves its token in local storage, where
// the client finds it at start. It disconnects before the client connects, so the two do not
// overlap.
void EndToEndTest::LogInAs(protoPB::ERoleType character) {
    WirePlayer earlierVisit(server);
    SignUpWithEveryCharacter(earlierVisit, "Ann");
    LocalStorage::SetInitFlag("Ann", earlierVisit.Token());
    LocalStorage::SetDefaultRole(character);
    earlierVisit.Disconnect();
    Connect("Login");
    EnterLobby();
}

// Takes the starting point to which Collect adds each reward.
void EndToEndTest::EnterLobby() {
    AwaitScene("Lobby");
    const RoleInfoData& profile = Global::Instance().RoleInfo.value();
    totals = {.gold = profile.Gold(), .rank = profile.Rank()};
}

// The reference stays good as more players are added, because `others` is a deque. The new player
// is already counted in its name, so the first is Other1.
WirePlayer& EndToEndTest::AddOther() {
    WirePlayer& other = others.emplace_back(server);
    SignUpWithEveryCharacter(other, fmt::format("Other{}", others.size()));
    return other;
}

void EndToEndTest::Host(protoPB::EGameType mode, const std::vector<protoPB::ERoleType>& characters) {
    Press("NewRoom");
    Choose("Modes", PlaceInModeList(mode));
    Press("Create");
    // Keeps step with the server's numbering of rooms, so a room made any other way would put
    // Arena() out.
    ++room;
    AwaitScene("InRoom");
    for (std::size_t index = 0; index < others.size(); ++index) {
        others[index].Join(room, characters[index % characters.size()]);
        others[index].OpenWaitingRoom();
        others[index].SetReady();
    }
    // The client comes last, when the others have joined and are ready.
    Press("Ready");
    AwaitScene(Global::Instance().RoomCfg.GetRoomCfg(mode)->scenename());
    // Each of the others reports from the centre of its home cell, so both sides start from the
    // same place.
    for (WirePlayer& other : others) Put(other, OnServer(other.Number()).home);
    RunFrames(2);
}

void EndToEndTest::StartTutorial() {
    Press("Tutorial");
    ++room;
    AwaitScene("Tutorial");
    // The scene can be active before the character exists, and callers go on to use it at once.
    Await("the player's character", [] { return engine::FindComponent<GameScene>()->LocalRole(); });
}

void EndToEndTest::Collect(server::Reward reward) {
    keyboard.Steer(Direction::Stop);
    Await("the result", [] { return ShowsText("游戏结束"); });
    // The hook plays on until the result shows and is dropped then, so nobody acts once the match
    // is over.
    everyStep = [] {};
    EXPECT_EQ(engine::FindComponents<ResultBox>().size(), 1);
    EXPECT_EQ(TextOf("ResultBox/Gold"), fmt::format("金币 :+ {}", reward.gold));
    EXPECT_EQ(TextOf("ResultBox/Rank"), fmt::format("Rank :+ {}", reward.rank));
    // The others leave before the client returns to the lobby, where the room must no longer be
    // listed.
    for (WirePlayer& other : others) other.EnterLobby();
    Press("ResultBox/Ok");
    AwaitScene("Lobby");

    totals.gold += reward.gold;
    totals.rank += reward.rank;
    EXPECT_EQ(Global::Instance().RoleInfo.value().Rank(), totals.rank);
    EXPECT_THAT(TextOf("Player/Rank"),
                testing::HasSubstr(Global::Instance().RankData.GetRankName(totals.rank)));
    EXPECT_TRUE(IsShown("EmptyHint")) << "the room is still listed";
    Press("OpenBag");
    // The space keeps a total of 10 from matching a text that ends in 110.
    EXPECT_THAT(TextOf("ProfilePanel/Gold"), testing::EndsWith(fmt::format(" {}", totals.gold)));
    TapKey(engine::Key::Escape);
}

// Tests `done` before the first frame, so a condition that already holds costs none. The limit is
// in the engine's time, not the clock on the wall.
void EndToEndTest::Await(std::string_view what, const std::function<bool()>& done, float limit) {
    for (const double start = engine::Time(); !done();) {
        if (engine::Time() - start > limit) {
            throw std::runtime_error(
                fmt::format("waited in vain for {}, in {}", what, engine::ActiveSceneName()));
        }
        // Long frames save time while the character stands; a steered one needs short frames, or
        // it could run far past its goal.
        RunFrame(keyboard.Held() == Direction::Stop ? engine::kLongestFrame : kFrame);
    }
}

void EndToEndTest::AwaitScene(std::string_view name) {
    Await(name, [&] { return engine::ActiveSceneName() == name; });
    // It starts, asks the server what to show, and is answered.
    RunFrames(3);
    RunSeconds(server::Seconds(lockstep.LongestRoundTrip()));
}

void EndToEndTest::AwaitLife(int player, server::Life life) {
    Await(fmt::format("player {} to be in life state {}", player, static_cast<int>(life)),
          [&] { return OnServer(player).life == life; });
}

// Goes by the part of the remaining way that lies along each heading. With the cell 2 to the
// right, Left gives -2 and is skipped, and Right is held until less than 0.08 is left.
// Overshooting counts as arrival too. Both straight stretches must be free, or Await gives up and
// throws.
void EndToEndTest::WalkTo(server::Cell cell) {
    const auto rest = [&] { return Grid().GetPosition(cell) - OnClient(Me()).Self().Position(); };
    for (const Direction way : {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
        const auto arrived = [&] { return glm::dot(rest(), Heading(static_cast<EDirection>(way))) < 0.08f; };
        if (arrived()) continue;
        keyboard.Steer(way);
        Await(fmt::format("the walk to cell {}", cell), arrived);
    }
    keyboard.Steer(Direction::Stop);
    RunFrames();
}

void EndToEndTest::ExpectAgreement() {
    // Time for the longest flight of a buff, and frames for the operations that wait their turn.
    lockstep.paused = true;
    for (int frame = 0; frame < 15; ++frame) RunFrame(engine::kLongestFrame);
    lockstep.paused = false;

    SCOPED_TRACE(fmt::format("{} ms into the match", Arena().now.count()));
    // The views are compared whole, so a mismatch prints both sides.
    EXPECT_EQ(ClientView(), ServerView(Arena()));
    for (const auto& [id, character] : Arena().characters) {
        // Whatever the lag, the server has taken every report of honest players.
        EXPECT_EQ(character.refusedReports, 0) << fmt::format("player {} was held back", id);
        // The clock stopped in the middle of this one's walk, so its position is not compared.
        if (character.heading != Direction::Stop) continue;
        const engine::Vec3 shown = OnClient(id).Self().Position();
        // The server's plane is flat: its y is the client's z.
        EXPECT_LT(server::Distance({shown.x, shown.z}, character.position), 0.01f)
            << fmt::format("player {} is shown at {}, {} and stands at {}, {}", id, shown.x, shown.z,
                           character.position.x, character.position.y);
    }
}

// Looked up afresh on each call, since a new match has a new scene and new roles.
Role& EndToEndTest::OnClient(int player) {
    return *engine::Ref(engine::Ref(engine::FindComponent<GameScene>())->GetRole(player));
}

// Players have the same numbers on both sides, so this one also serves OnServer.
int EndToEndTest::Me() {
    return Client::GetInstance()->LocalRoleID();
}
