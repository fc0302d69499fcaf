#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "link/command_handlers.h"

class CameraFollower;
class ColliderSpellManager;
class GameEventComponent;
class GameMainUI;
class HatManager;
class MapPropComp;
class Pawn;
class Role;
class TiledMapManager;
class Trigger;
class TriggerManager;

/// The root of an online match. On its first frame it builds the managers and the characters; from then on it
/// routes the server's operations and events to them.
class GameScene : public engine::Component {
public:
    GameScene();
    ~GameScene() override;

    /// Carries the GameMainUI.
    engine::Ref<engine::Object> mainUI;
    /// The ground, which particles bounce off.
    engine::Ref<engine::Object> MainPlane;
    engine::Ref<engine::Object> PropTriggerRoot;

    // Everything below is there from the first frame on.

    /// Every character but the local one, by player number.
    std::map<int, engine::Ref<Role>> roleMap;
    engine::Ref<TiledMapManager> TiledMapMng;
    std::unique_ptr<ColliderSpellManager> ColliderSpellMng;

    const std::map<int, engine::Ref<Role>>& RoleDict() const { return roleMap; }
    /// Null before the local character is spawned, and after it has left.
    Role* LocalRole() const { return localRole.Get(); }
    TriggerManager& SceneTriggerMng() const { return *triggerMnger; }
    MapPropComp& PropMap() const { return *mapPropComp; }
    GameMainUI& MainSceneUI() const { return *gameMainUIObj; }
    HatManager& HatMng() const { return *hatManager; }

    /// Null for a number that names no character.
    Role* GetRole(int idInRoom) const;
    /// Never the local character.
    Role* GetOtherRole(int idInRoom) const;
    Pawn* GetPawn(int id) const;
    Pawn* GetOtherPawn(int id) const;
    std::vector<Role*> GetAllRoleExcept(int exceptId) const;

    /// Makes a player's character, has `init` run its Role::Init, and files it (AddRole). A character that
    /// cannot be made, of an unknown type or from a faulty template, is logged and costs only itself.
    Role* SpawnRole(protoPB::ERoleType type, const std::string& name, int idInRoom,
                    const std::function<void(Role&)>& init);
    /// Makes an initialised character the local one, or files it under its number. An earlier character under
    /// that number is destroyed: a player has one.
    void AddRole(Role& role);
    /// Gives this character the camera and the controls.
    void SetLocalRole(engine::Object& character);

    static void LoadLobbyScene();

    void OperateRes(const protoPB::OperatePackage& operation);
    void GameEvent(const protoPB::GameEventPackage& event);

private:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    static std::map<int, engine::Ref<Trigger>> GetAllTrigger();
    void InitRoleDatas();

    engine::Ref<GameMainUI> gameMainUIObj;
    std::unique_ptr<TriggerManager> triggerMnger;
    std::unique_ptr<GameEventComponent> gameEventComp;
    std::unique_ptr<MapPropComp> mapPropComp;
    std::unique_ptr<HatManager> hatManager;
    engine::Ref<CameraFollower> cameraFollower;
    engine::Ref<Role> localRole;
    CommandHandlers handlers;
};
