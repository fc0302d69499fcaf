#pragma once

#include <memory>

#include "engine/core/template.h"
#include "match/grid/hat_manager.h"
#include "match/grid/tiled_map_manager.h"
#include "match/scene/game_event_component.h"
#include "match/scene/map_prop_comp.h"
#include "match/skills/collider_spell_manager.h"

class CameraFollower;
class GameMainUI;
class LocalRole;

/// The root of the practice scene: one character, its bombs and no server. The hats, the music and the
/// countdown are those of the last match, if there was one.
class SingleScene : public engine::Component {
public:
    /// Carries the GameMainUI.
    engine::Ref<engine::Object> mainUI;
    /// Carries a LocalRole.
    engine::Template rolePrefab;
    engine::Ref<engine::Object> PropTriggerRoot;

    // Everything below is there from the first frame on.

    engine::Ref<TiledMapManager> TiledMapMng;
    std::unique_ptr<ColliderSpellManager> ColliderSpellMng;

    MapPropComp* PropMap() const { return mapPropComp.get(); }
    GameMainUI& MainSceneUI() const { return *gameMainUIObj; }
    HatManager& HatMng() const { return *hatManager; }

    /// Sets the character up, and gives it the camera, the joystick and the bomb button.
    void SetLocalRole(engine::Object& character);
    static void LoadLobbyScene();

private:
    void Start() override;
    void InitGameDatas();

    engine::Ref<GameMainUI> gameMainUIObj;
    std::unique_ptr<HatManager> hatManager;
    engine::Ref<CameraFollower> cameraFollower;
    engine::Ref<LocalRole> localRole;
    /// Both stay null: only a server places props and sends events.
    std::unique_ptr<MapPropComp> mapPropComp;
    std::unique_ptr<GameEventComponent> gameEventComp;
};
