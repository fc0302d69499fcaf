/*
 * Registers three scenes that stand apart from the ordinary arenas. The tutorial is an arena with
 * features and a match, plus a component that guides it. The practice scene and the mall both use
 * the map "Single" and the same character, built by PracticeCharacter.
 */
#include "content/match/training_scenes.h"

#include "content/match/characters.h"
#include "content/match/hud.h"
#include "content/match/map_features.h"
#include "engine/core/scene.h"
#include "match/characters/local_role.h"
#include "match/hud/camera_follower.h"
#include "match/hud/game_main_ui.h"
#include "match/scene/game_ext_tutorial.h"
#include "match/scene/mall_scene.h"
#include "match/scene/single_scene.h"
#include "match/scene/tag.h"

namespace content {
namespace {

void Tutorial(engine::Object& root) {
    const Arena arena(root, "Tutorial");
    AddMapFeatures(arena);
    AddMatch(arena);
    arena.SceneObject().Add<GameExtTutorial>().defaultBombPrefab = engine::LoadTemplate(kBombTemplate);
}

void PracticeCharacter(engine::Object& character) {
    character.layer = ActorLayer();
    AddCharacterModel(character, "Human");
    character.Add<LocalRole>().BombPrefab = engine::LoadTemplate(kBombTemplate);
}

void Single(engine::Object& root) {
    const Arena arena(root, "Single");
    auto& scene = arena.SceneObject().Add<SingleScene>();
    scene.mainUI = PracticeHud(root, SingleScene::LoadLobbyScene).Self();
    // Hands over a name and a builder, not a finished character, so SingleScene can make one when
    // it needs it. Mall instead builds its character on the spot.
    scene.rolePrefab = {"LocalRole", PracticeCharacter};
}

/// No screen leads here yet.
void Mall(engine::Object& root) {
    const Arena arena(root, "Single");
    auto& scene = arena.SceneObject().Add<MallScene>();
    scene.roleInitPosition = arena.AddAt({0, 0}, "stand");
    PracticeCharacter(*scene.roleInitPosition);
    // Finds the role only because PracticeCharacter has just added it to this object, so the two
    // lines must keep their order.
    scene.shopRole = scene.roleInitPosition->Get<LocalRole>();
    scene.cameraFollower = root.GetInChildren<CameraFollower>();
    scene.mainUI = Screen(root, "Hud", kHudOrder);
    scene.drtButton = Joystick(*scene.mainUI);
}

}  // namespace

void RegisterTrainingScenes() {
    engine::RegisterScene("Tutorial", Tutorial);
    engine::RegisterScene("Single", Single);
    engine::RegisterScene("Mall", Mall);
}

}  // namespace content
