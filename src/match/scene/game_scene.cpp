/*
 * Builds a match and routes the server's messages into it. OnCreate lets the extension prepare,
 * then Start makes the managers, registers the handlers, spawns the known characters and finally
 * starts the extension. Operations go to the character they name, events to the
 * GameEventComponent. The local character is held in localRole and the others in roleMap, so code
 * that wants everyone must look in both, as GetRole and GetAllRoleExcept do.
 */
#include "match/scene/game_scene.h"

#include "data/lookup.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "link/loading.h"
#include "match/characters/operation_component.h"
#include "match/characters/role.h"
#include "match/grid/grid.h"
#include "match/grid/hat_manager.h"
#include "match/grid/tiled_map_manager.h"
#include "match/hud/camera_follower.h"
#include "match/hud/game_main_ui.h"
#include "match/scene/current_room.h"
#include "match/scene/game_event_component.h"
#include "match/scene/game_ext.h"
#include "match/scene/map_prop_comp.h"
#include "match/scene/tag.h"
#include "match/skills/collider_spell_manager.h"
#include "match/triggers/trigger_manager.h"
#include "services/sound_manager.h"

namespace {

/// A control outlives the character that it steers, and then does nothing.
template <class... Args>
auto Control(engine::Ref<Role> role, void (Role::*action)(Args...)) {
    // The Ref is held by value and tested at each call. The argument types follow from the method,
    // so the result fits a callback with the same parameters.
    return [role, action](Args... args) {
        if (role) (role.Get()->*action)(args...);
    };
}

}  // namespace

// Constructor and destructor are defined here because the unique_ptr members need the complete
// manager types, which the header only declares.
GameScene::GameScene() = default;
GameScene::~GameScene() = default;

void GameScene::OnCreate() {
    // Runs before Start, so an extension can still replace the match record that InitRoleDatas
    // reads.
    if (auto* extension = Self().Get<IGameExt>()) extension->Init(*this);
}

void GameScene::Start() {
    gameMainUIObj = mainUI->Require<GameMainUI>();
    triggerMnger = std::make_unique<TriggerManager>(GetAllTrigger());
    gameEventComp = std::make_unique<GameEventComponent>(*this);
    ColliderSpellMng = std::make_unique<ColliderSpellManager>();
    mapPropComp = std::make_unique<MapPropComp>();
    Grid().SetCurTiledCfg();
    TiledMapMng = Self().Require<TiledMapManager>().Init();
    hatManager = std::make_unique<HatManager>();

    // Registered after the managers exist, since GameEvent uses gameEventComp without a null
    // check.
    handlers.On(protoPB::ReqOperate, this, &GameScene::OperateRes);
    handlers.On(protoPB::GameEvent, this, &GameScene::GameEvent);

    InitRoleDatas();
    if (const protoPB::RoomConfig* room = CurrentRoom()) PlayMusic(room->backgroundsound());
    // Stops characters from colliding with one another.
    engine::Physics::Get().IgnoreLayerCollision(ActorLayer(), ActorLayer());
    // Last, because the extension's request brings replies that use the map, the camera and the
    // HUD set up above.
    if (auto* extension = Self().Get<IGameExt>()) extension->ExStart();
}

void GameScene::OnDestroy() {
    // Handlers go first, so that no message reaches a scene that is being taken down.
    handlers.Clear();
    if (auto* extension = Self().Get<IGameExt>()) extension->OnDestroy();
}

std::map<int, engine::Ref<Trigger>> GameScene::GetAllTrigger() {
    std::map<int, engine::Ref<Trigger>> triggers;
    // emplace keeps the first entry: of two triggers with the same TargetID, the one found later
    // is left out.
    for (Trigger* trigger : engine::FindComponents<Trigger>()) triggers.emplace(trigger->TargetID, trigger);
    return triggers;
}

void GameScene::InitRoleDatas() {
    // Found before the early return and before any spawning, because SetLocalRole uses it
    // unchecked, even for characters that arrive later.
    cameraFollower = engine::FindComponent<CameraFollower>();
    const auto& match = Global::Instance().GameData;
    if (!match) return;
    for (const auto& [id, player] : match->RoleDataDict) {
        SpawnRole(player.RoleType, player.Name, id, [&](Role& role) { role.Init(*this, player); });
    }
}

// Instantiates the type's template, names the object after the player number, runs init and files
// the result. The order matters: AddRole goes by role.idInRoom and IsLocalRole(), so init must
// have set the character up by then. An exception from any step ends in the clean-up below and a
// null result, so a loop over players goes on with the next.
Role* GameScene::SpawnRole(protoPB::ERoleType type, const std::string& name, int idInRoom,
                           const std::function<void(Role&)>& init) {
    const engine::Template prefab = Global::Instance().PawnData.GetPrefab(type);
    if (!prefab) {
        engine::LogError("player {} has the unknown character type {}", idInRoom, EnumName(type));
        return nullptr;
    }
    // Declared outside the try block so that the clean-up can still reach a character whose setup
    // threw.
    engine::Ref<engine::Object> character;
    try {
        character = prefab.Instantiate();
        character->name = NumberedName(character->name, idInRoom);
        Role& role = character->Require<Role>();
        role.PawnName = name;
        init(role);
        AddRole(role);
        return &role;
    } catch (const std::exception& error) {
        engine::LogError("player {} has no character: {}", idInRoom, error.what());
    }
    // Half made, it must not step.
    if (Pawn* pawn = character ? character->Get<Pawn>() : nullptr) {
        pawn->Destroy();
    } else if (character) {
        character->SetActive(false);
        character->Destroy();
    }
    return nullptr;
}

void GameScene::AddRole(Role& role) {
    const int number = role.idInRoom;
    // Adding the same character again destroys nothing. If a second character comes for number 3,
    // the first is destroyed and its entry or localRole is cleared before the new one is filed.
    if (Role* earlier = GetRole(number); earlier && earlier != &role) {
        // Left in place, it would go on walking and, as the local player's, sending moves.
        earlier->Destroy();
        roleMap.erase(number);
        if (earlier == localRole.Get()) localRole = nullptr;
    }
    if (role.IsLocalRole()) {
        SetLocalRole(role.Self());
    } else {
        roleMap[number] = role;
    }
}

// Points the camera and the three controls at the character. Assigning the callbacks drops the
// earlier ones, so a former local character is no longer steered.
void GameScene::SetLocalRole(engine::Object& character) {
    localRole = character.Require<Role>();
    cameraFollower->SetPlayerTransform(character);
    gameMainUIObj->drtButton->moveCallBack = Control(localRole, &Role::Move);
    gameMainUIObj->opCallback = Control(localRole, &Role::UseBomb);
    gameMainUIObj->skOpCallback = Control(localRole, &Role::UseSkill);
}

Role* GameScene::GetRole(int idInRoom) const {
    if (Role* other = GetOtherRole(idInRoom)) return other;
    return localRole && localRole->idInRoom == idInRoom ? localRole.Get() : nullptr;
}

Role* GameScene::GetOtherRole(int idInRoom) const {
    // A number without an entry and an entry whose character is gone both give null.
    return EntryOrEmpty(roleMap, idInRoom).Get();
}

Pawn* GameScene::GetPawn(int id) const {
    return GetRole(id);
}

Pawn* GameScene::GetOtherPawn(int id) const {
    return GetOtherRole(id);
}

// Lists the others by rising number and then the local character. With 2 and 4 in roleMap and 1
// local, leaving out 4 gives 2, 1. A number that nobody has leaves out no one.
std::vector<Role*> GameScene::GetAllRoleExcept(int exceptId) const {
    std::vector<Role*> roles;
    const auto consider = [&](const engine::Ref<Role>& role) {
        if (role && role->idInRoom != exceptId) roles.push_back(role.Get());
    };
    for (const auto& [id, role] : roleMap) consider(role);
    consider(localRole);
    return roles;
}

void GameScene::LoadLobbyScene() {
    Loading::LoadScene("Lobby");
}

void GameScene::OperateRes(const protoPB::OperatePackage& operation) {
    if (const Role* other = GetOtherRole(operation.oprole())) {
        // Another player's operation waits in the queue of its character, until an event that
        // depends on it forces it through ApplyWaitingOperations at the latest.
        other->OpComp->OpQueue.push(operation);
    } else if (const Role* local = GetRole(operation.oprole())) {
        // GetOtherRole found nothing, so this can only be the local character, whose operation is
        // applied at once. An operation for an unknown player is dropped.
        local->OpComp->RoleOperate(operation);
    }
}

void GameScene::GameEvent(const protoPB::GameEventPackage& event) {
    gameEventComp->Dispose(event);
}
