/*
 * Runs the game against a test server that lives in the same fixture. Each start resets the state
 * that outlives an engine and registers the scenes; logging in then goes through launch, version
 * check and login reply, in that order. The server is served on the test's own thread, so waits
 * for the link must go through ServeUntil.
 */
#include "support/game_test.h"

#include "content/content.h"
#include "data/global.h"
#include "data/local_storage.h"
#include "link/client.h"
#include "link/loading.h"
#include "services/msg_box.h"

protoPB::RoleData GameTest::DefaultProfile() {
    return Proto<protoPB::RoleData>(R"(PlayerName: "Ann" Gold: 500 Gem: 100 Rank: 120 RoleTypes: "\x01")");
}

GameTest::GameTest() {
    StartAfresh();
}

GameTest::~GameTest() {
    // The client goes before the server, so that it never sees the link drop.
    Shutdown();
}

void GameTest::RelaunchGame() {
    Relaunch();
    StartAfresh();
}

// Every other singleton is an engine object, and went with the last engine.
void GameTest::StartAfresh() {
    Global::Instance() = {};
    Loading::NextSceneName.clear();
    // A fixture that sets addressService sends the client there instead of to the test server.
    const std::string asked = addressService.empty() ? server.WebAddress() : addressService;
    content::RegisterAll({.addressService = asked, .gateTimeOut = gateTimeOut});
    // The client would, at its first frame; a test may store a login before that.
    LocalStorage::SetBuiltInServerAddress(asked);
}

void GameTest::RunFrame(float seconds) {
    EngineRig::RunFrame(seconds);
    server.AnswerPings();
}

void GameTest::LogIn(const protoPB::RoleData& profile) {
    // Stored before the launch, since a stored login is what makes PassVersionCheck expect Login
    // instead of Register.
    LocalStorage::SetInitFlag(profile.playername(), "token");
    Launch();
    PassVersionCheck();
    // Start-up traffic, sounds and log lines are dropped, so a test sees only what follows the
    // login.
    server.TakeCommands();
    TakeSounds();
    ClearLog();

    protoPB::LoginResponse reply;
    reply.set_state(true);
    *reply.mutable_roleinfo() = profile;
    server.Send(protoPB::ReqLogin, reply);
    RunFrames();
}

void GameTest::OpenScene(std::string_view name) {
    engine::LoadScene(name);
    RunFrames();
    AwaitScene(name);
}

void GameTest::AwaitScene(std::string_view name) {
    if (!RunUntil([&] { return engine::ActiveSceneName() == name; }, 5)) {
        throw std::runtime_error(fmt::format("the scene is {}, not {}", engine::ActiveSceneName(), name));
    }
    RunFrames();
}

void GameTest::ReplaceMap(const std::string& scene, const std::vector<std::string>& rows) {
    std::string text;
    // Rows are given top first but stored bottom first: {"ab", "cd"} becomes "cd\nab\n". The width
    // is taken from the first row, so there must be at least one, and all should be equally long.
    for (const std::string& row : rows) text.insert(0, row + "\n");
    ReplaceResource(engine::ResourceKind::Map, "Maps/" + scene, text);

    protoPB::TiledMapCfgData layout;
    layout.set_tiledxcount(static_cast<int>(rows.front().size()));
    layout.set_tiledycount(static_cast<int>(rows.size()));
    ReplaceResource(engine::ResourceKind::Table, "Config/" + scene, layout.SerializeAsString());
}

std::vector<std::string> GameTest::BoxTexts() {
    const auto* box = engine::FindComponent<UIMsgBox>();
    if (!box) return {};
    std::vector<std::string> texts = Texts(*box);
    // Texts leaves out empty ones, so a box with a single text gives that text and "". Further
    // texts are cut off.
    texts.resize(2);
    return texts;
}

void GameTest::ServeUntil(const std::function<bool()>& done) {
    const auto servedAndDone = [&] {
        server.Serve();
        return done();
    };
    if (!WaitUntil(servedAndDone)) throw std::runtime_error("what the test was waiting for never came");
}

void GameTest::AwaitLink() {
    // Counted first, so that a link from before a relaunch is not taken for the new one. The
    // version request is taken here, and PassVersionCheck only has to answer it.
    const int before = server.LinkCount();
    ServeUntil([&] {
        return server.LinkCount() > before &&
               !server.Take<protoPB::RequestCheckVersion>(protoPB::CheckVersion).empty();
    });
}

void GameTest::PassVersionCheck() {
    AwaitLink();
    server.Send(protoPB::CheckVersion, Proto<protoPB::CheckViersionRes>("IsCheck: true"));
    AwaitScene(LocalStorage::IsInited() ? "Login" : "Register");
}
