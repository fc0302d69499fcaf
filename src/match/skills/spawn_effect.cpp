/*
 * Builds the skill's obstacle on the cell that the server names and registers it with the map
 * under that cell's id. The end message names the cell again, which is how the obstacle is found
 * and removed, so this class keeps no reference to it. Both steps check the cell against the grid
 * first.
 */
#include "match/skills/spawn_effect.h"

#include "engine/core/log.h"
#include "match/characters/role.h"
#include "match/grid/grid.h"
#include "match/grid/tiled_map_manager.h"
#include "match/scene/game_scene.h"
#include "proto/decode.h"

namespace {

// Raises the obstacle's origin above the cell's position.
constexpr float kNodeHeight = 0.5f;

}  // namespace

void SpawnEffect::DoEffect(std::string_view res) {
    const auto spawn = Decode<protoPB::SkillSpawnEffect>(res);
    if (!Grid().IsInRange(spawn.gid())) {
        // No cell would hold the obstacle, so nothing could take it down again.
        engine::LogError("cannot build on cell {}, which is off the map", spawn.gid());
        return;
    }
    const engine::Template prefab = GetEffectPrefab();
    if (!prefab) return;

    const auto direction = static_cast<EDirection>(spawn.direction());
    // Left and Right leave the obstacle unturned, and any other direction turns it by 90 degrees.
    const bool sideways = direction == EDirection::Left || direction == EDirection::Right;
    engine::Object& node = prefab.Instantiate(Grid().GetPosition(spawn.gid()) + engine::kUp * kNodeHeight,
                                              engine::Yaw(sideways ? 0 : 90));
    // The template must carry a SkillSpawnNode, since that is what the map stores.
    owner.MainScene().TiledMapMng->AddSkillNode(spawn.gid(), node.Require<SkillSpawnNode>());
}

void SpawnEffect::EffectDone(const protoPB::GEOnSkillDone& res) {
    const int gID = Decode<protoPB::SkillSpawnEffect>(res.res()).gid();
    // Returns before the closing effect too, as there is no cell to play it on.
    if (!Grid().IsInRange(gID)) return engine::LogError("no obstacle to take down on cell {}", gID);
    owner.MainScene().TiledMapMng->RemoveSkillNode(gID);
    SkillParticle(Skill().effectdone(), gID);
}
