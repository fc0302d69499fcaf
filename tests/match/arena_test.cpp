/*
 * Puts a logged-in client straight into a two-player match, without going through a room, and then
 * plays the server's part in it. Begin has to run first: it fills the global match data from which
 * the scene is chosen, and opens the scene. The other helpers send events and operations for a
 * player, or read back where objects stand.
 */
#include "match/arena_test.h"

#include "engine/ui/rect.h"
#include "link/client.h"

void ArenaTest::Begin(const Setup& setup) {
    LogIn();
    // Drops what the login sent, so that a test sees only the commands of its match.
    server.TakeCommands();
    Client::GetInstance()->SetRoleID(kAnn);

    auto start = Proto<protoPB::StartGameData>(fmt::format(
        "RoleInfo {{ RoleId: 1 GID: {} }} RoleInfo {{ RoleId: 2 GID: {} }}", setup.annCell, setup.boCell));
    start.set_gametype(setup.type);
    std::vector players{Proto<protoPB::RoleInfoInRoom>(R"(ID: 1 Name: "Ann" Team: 0)"),
                        Proto<protoPB::RoleInfoInRoom>(R"(ID: 2 Name: "Bo" Team: 1)")};
    players[0].set_roletype(setup.annType);
    players[1].set_roletype(setup.boType);
    Global::Instance().CurGameType = setup.type;
    // The match data must be in place before the scene opens, and it also tells which scene's map
    // to replace.
    const std::string scene = Global::Instance().GameData.emplace(start, players).RoomCfg->scenename();

    if (!setup.map.empty()) ReplaceMap(scene, setup.map);
    OpenScene(scene);
    TakeSounds();
    if (!setup.keepLog) ClearLog();
}

// One entry for each active object of that name, so two in one cell give that cell twice. Objects
// with a Rect belong to the UI and have no place on the grid.
std::vector<int> ArenaTest::CellsOf(std::string_view name) {
    std::vector<int> cells;
    engine::VisitActiveObjects([&](const engine::Object& object) {
        const bool inWorld = !object.Get<engine::ui::Rect>();
        if (inWorld && object.name == name) cells.push_back(Grid().GetGID(object.Position()));
        return true;
    });
    return cells;
}

void ArenaTest::Revive(int player, int cell) {
    Event<protoPB::GERelive>(protoPB::Evt_RoleRelive, fmt::format("RoleID: {} GID: {}", player, cell));
}

void ArenaTest::Drop(int player, int cell) {
    server.SendOperation(player, protoPB::DropBomb, Proto<protoPB::OpDropBomb>(fmt::format("GID: {}", cell)));
}

// The property fields come as protobuf text without their outer braces, which are added here.
void ArenaTest::Pickup(int player, const std::string& propertys, int cell) {
    const std::string text = fmt::format("Success: true GID: {} Propertys {{ {} }}", cell, propertys);
    server.SendOperation(player, protoPB::PickUpBuff, Proto<protoPB::PickBombBuffPropRes>(text));
}

void ArenaTest::BoMoves(EDirection drt, float x, float z, float speed) {
    protoPB::OpMove move;
    move.set_direction(static_cast<int>(drt));
    move.set_speed(speed);
    move.set_x(x);
    // The message is flat: its y carries the world's z.
    move.set_y(z);
    server.SendOperation(kBo, protoPB::Move, move);
}
