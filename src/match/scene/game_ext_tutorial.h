#pragma once

#include "engine/core/template.h"
#include "link/command_handlers.h"
#include "match/scene/game_ext.h"

/// Makes a match the tutorial, which has no waiting room: the characters and the state of the map are asked
/// of the server once the scene has started, and more characters may follow at any time.
class GameExtTutorial : public engine::Component, public IGameExt {
public:
    /// For the bombs that were on the map before the player came.
    engine::Template defaultBombPrefab;

    void Init(GameScene& mainScene) override;
    void ExStart() override { RequestRoomRoles(); }
    /// Both the match scene and the engine call this.
    void OnDestroy() override { handlers.Clear(); }

private:
    static void RequestRoomRoles();
    void InitRoomInfos(const protoPB::TutorialRoomRes& room);
    void NewRoleIn(const protoPB::TutorialRoleInfo& info);
    void NewRole(const protoPB::TutorialRoleInfo& info);

    engine::Ref<GameScene> gScene;
    CommandHandlers handlers;
};
