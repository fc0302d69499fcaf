/*
 * Fills a tutorial match from the server's answers instead of from a waiting room. Init registers
 * the handlers and makes a new match record, ExStart sends the request, and InitRoomInfos then
 * rebuilds the map and its characters from the reply. Characters who join later come through
 * NewRoleIn, and both ways end in NewRole.
 */
#include "match/scene/game_ext_tutorial.h"

#include "data/global.h"
#include "engine/core/log.h"
#include "link/send.h"
#include "match/characters/role.h"
#include "match/grid/grid.h"
#include "match/grid/tiled_map_manager.h"
#include "match/scene/game_scene.h"

void GameExtTutorial::Init(GameScene& mainScene) {
    gScene = mainScene;
    handlers.On(protoPB::TutorialNewRoleIn, this, &GameExtTutorial::NewRoleIn);
    handlers.On(protoPB::TutorialRoomInfo, this, &GameExtTutorial::InitRoomInfos);
    // Replaces the record of an earlier match, whose characters GameScene::InitRoleDatas would
    // otherwise spawn. It has to happen in Init, because the scene reads the record in its Start.
    Global::Instance().GameData.emplace(Global::Instance().CurGameType);
}

void GameExtTutorial::RequestRoomRoles() {
    protoPB::ReqRoomRoles request;
    request.set_roomid(-1);
    SendCommand(protoPB::TutorialRoomInfo, request);
}

void GameExtTutorial::InitRoomInfos(const protoPB::TutorialRoomRes& room) {
    TiledMapManager& map = *gScene->TiledMapMng;
    for (const auto& prop : room.props()) map.SpawnBuffProp(prop.buff(), prop.gid());
    // Before the bombs: one that lies where a crate stood would take its cell, and the crate would stay.
    for (const int gID : room.alreadydestroynodes()) {
        // A cell without a state, or with nothing on it to destroy, is passed over.
        const TiledNodeState* cell = map.GetNodeState(gID);
        if (cell && cell->DNode()) cell->DNode()->Destroy();
    }
    for (const auto& bomb : room.bombs()) {
        // No cell would hold it, so no blast could ever take it away.
        if (!Grid().IsInRange(bomb.gid())) {
            engine::LogError("passed over a bomb on cell {}, which is off the map", bomb.gid());
            continue;
        }
        map.AddBomb(Bomb::Place(defaultBombPrefab, bomb.gid()).Init(bomb.gid(), bomb.power()));
    }
    // Characters come last, when the props, crates and bombs have been dealt with.
    for (const auto& info : room.roleinfos()) NewRole(info);
}

void GameExtTutorial::NewRoleIn(const protoPB::TutorialRoleInfo& info) {
    NewRole(info);
}

void GameExtTutorial::NewRole(const protoPB::TutorialRoleInfo& info) {
    // Protobuf returns a default message for an unset field, so without this check a character
    // with number 0 and empty properties would be set up.
    if (!info.has_roleinfo() || !info.has_propertys()) {
        engine::LogError("a tutorial character lacks its RoleInfo or Propertys");
        return;
    }
    const protoPB::RoleInfoInRoom& player = info.roleinfo();
    // Capturing by reference is fine here, because SpawnRole runs the function before it returns.
    gScene->SpawnRole(player.roletype(), player.name(), player.id(),
                      [&](Role& role) { role.Init(*gScene, info); });
}
