/*
 * Registers the templates first and the scenes after them. The builder of an arena scene makes the
 * arena, then the map's features, then any extra decoration, and last the match.
 */
#include "content/match/match_content.h"

#include "content/match/characters.h"
#include "content/match/effects.h"
#include "content/match/hud.h"
#include "content/match/items.h"
#include "content/match/map_features.h"
#include "content/match/skill_effects.h"
#include "content/match/training_scenes.h"
#include "engine/core/scene.h"

namespace content {
namespace {

void RegisterArena(const std::string& name, void (*decorate)(const Arena&) = nullptr) {
    engine::RegisterScene(name, [name, decorate](engine::Object& root) {
        const Arena arena(root, name);
        AddMapFeatures(arena);
        // Null for "Melee" and "Hat", which pass no decorator; "Team" passes AddChains.
        if (decorate) decorate(arena);
        AddMatch(arena);
    });
}

}  // namespace

void RegisterMatch() {
    RegisterCharacters();
    RegisterItems();
    RegisterEffects();
    RegisterSkillEffects();
    RegisterResultBox();

    RegisterArena("Melee");
    RegisterArena("Team", AddChains);
    RegisterArena("Hat");
    RegisterTrainingScenes();
}

}  // namespace content
