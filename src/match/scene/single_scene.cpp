/*
 * Builds the practice scene when it starts: first the UI reference and the managers, then the one
 * character, then the music. SetLocalRole ties that character to the camera and to the move and
 * bomb callbacks of the UI. It dereferences both the UI and the camera follower, so both must have
 * been found before it runs.
 */
#include "match/scene/single_scene.h"

#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "match/characters/local_role.h"
#include "match/grid/grid.h"
#include "match/hud/camera_follower.h"
#include "match/hud/game_main_ui.h"
#include "match/scene/current_room.h"
#include "match/scene/game_scene.h"
#include "match/scene/tag.h"
#include "services/sound_manager.h"

void SingleScene::SetLocalRole(engine::Object& character) {
    localRole = character.Require<LocalRole>().Init(*this);
    cameraFollower->SetPlayerTransform(character);
    gameMainUIObj->RegisterMoveCallBack([role = localRole](EDirection drt) { role->Move(drt); });
    gameMainUIObj->RegisterOperateCallBack([role = localRole] { role->DropBomb(); });
}

void SingleScene::LoadLobbyScene() {
    GameScene::LoadLobbyScene();
}

void SingleScene::Start() {
    gameMainUIObj = mainUI->Require<GameMainUI>();
    ColliderSpellMng = std::make_unique<ColliderSpellManager>();
    Grid().SetCurTiledCfg();
    TiledMapMng = Self().Require<TiledMapManager>().Init();
    hatManager = std::make_unique<HatManager>();
    // Needs gameMainUIObj from above, because the new character registers its callbacks there.
    InitGameDatas();
    // Without a current room the scene plays no music.
    if (const protoPB::RoomConfig* room = CurrentRoom()) PlayMusic(room->backgroundsound());
    engine::Physics::Get().IgnoreLayerCollision(ActorLayer(), ActorLayer());
}

void SingleScene::InitGameDatas() {
    // Comes before SetLocalRole, which hands the character to the camera.
    cameraFollower = engine::FindComponent<CameraFollower>();
    SetLocalRole(rolePrefab.Instantiate());
}
