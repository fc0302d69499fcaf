/*
 * Runs a bomb from placing to blast. Explosion and LocalExplosion both check the bomb's path, then
 * Burst takes it off the map, and DestroyEffect walks the four arms and applies a step to the
 * cells it reaches. The step decides whether the arm goes on: NodeEffect only applies the blast to
 * the cell, while LocalNodeEffect may also leave a pickup or set off another bomb, which recurses
 * into LocalExplosion.
 */
#include "match/grid/bomb.h"

#include <array>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "match/grid/grid.h"
#include "match/grid/tiled_map_manager.h"
#include "services/sound_manager.h"

namespace {

constexpr std::array<glm::ivec2, 4> kArms{{{1, 0}, {-1, 0}, {0, -1}, {0, 1}}};

constexpr const char* kFuseTimer = "LocalExplosion";
constexpr float kFuseSeconds = 2.5f;
constexpr int kEmptyCratePercent = 11;

void MaybeLeaveBuff(TiledMapManager& map, int gID) {
    // Draws of 0 to 10 leave the cell empty.
    if (engine::RandomInt(0, 99) < kEmptyCratePercent) return;
    map.SpawnBuffProp(engine::RandomInt(0, 1) == 0 ? protoPB::BBSpeed : protoPB::BBPower, gID);
}

}  // namespace

Bomb& Bomb::Place(const engine::Template& prefab, int gID) {
    return prefab.Instantiate(Grid().GetPosition(gID)).Require<Bomb>();
}

Bomb& Bomb::Init(int id, int pw) {
    gID = id;
    power = pw;
    const engine::Vec3 position = Self().Position();
    Self().SetPosition({position.x, posHeight, position.z});
    return *this;
}

Bomb& Bomb::LocalInit(int id, int pw, TiledMapManager& map) {
    fuse = Fuse::Own;
    // The map is held by a Ref and checked when the fuse fires, so a map that is gone by then is
    // not touched.
    StartTimer(kFuseTimer, kFuseSeconds, [this, onMap = engine::Ref(map)] {
        if (onMap) LocalExplosion(*onMap);
    });
    return Init(id, pw);
}

bool Bomb::GoesBy(Fuse path) const {
    if (fuse == path) return true;
    engine::LogError("the bomb on cell {} {}", gID,
                     fuse == Fuse::Own ? "keeps its own fuse, and the server cannot set it off"
                                       : "waits for the server, and a practice blast cannot set it off");
    return false;
}

void Bomb::Explosion(TiledMapManager& map) {
    if (!GoesBy(Fuse::ServerWord)) return;
    Burst(map);
    DestroyEffect([&](int tx, int ty) { return NodeEffect(map, tx, ty); });
}

void Bomb::LocalExplosion(TiledMapManager& map) {
    if (!GoesBy(Fuse::Own)) return;
    // The object lasts to the end of the frame, and a fuse that is due in this one must not fire as well.
    CancelTimer(kFuseTimer);
    Burst(map);
    DestroyEffect([&](int tx, int ty) { return LocalNodeEffect(map, tx, ty); });
}

// RemoveBomb comes before the arms burn, so a bomb set off in a chain does not find this one again
// and recurse without end.
void Bomb::Burst(TiledMapManager& map) {
    PlayEffectSound(ESound::Bomb);
    map.RemoveBomb(gID);
    Self().Destroy();
}

void Bomb::DestroyEffect(const CellStep& step) const {
    const glm::ivec2 center(Grid().GetTiledXY(gID));
    // The centre burns without a step.
    SpawnBombParticle(center.x, center.y);
    for (const glm::ivec2 arm : kArms) {
        // With power 2 at (5, 5), one arm tries (6, 5) and then (7, 5); a false from the first
        // ends that arm but not the others.
        for (int reach = 1; reach <= power; ++reach) {
            const glm::ivec2 cell = center + arm * reach;
            if (!Grid().IsInRange(cell.x, cell.y) || !step(cell.x, cell.y)) break;
        }
    }
}

bool Bomb::NodeEffect(TiledMapManager& map, int tx, int ty) const {
    if (!map.NodeEffect(tx, ty)) return false;
    SpawnBombParticle(tx, ty);
    return true;
}

bool Bomb::LocalNodeEffect(TiledMapManager& map, int tx, int ty) const {
    const int cell = Grid().GetGID(tx, ty);
    // Read before the blast, which may change the cell.
    const bool wasCrate = map.GetNodeState(cell)->NodeType() == protoPB::TNTDestructible;
    if (!map.NodeEffect(cell)) {
        if (wasCrate) MaybeLeaveBuff(map, cell);
        return false;
    }
    SpawnBombParticle(tx, ty);
    if (Bomb* reached = map.GetBomb(cell)) reached->LocalExplosion(map);
    return true;
}

void Bomb::SpawnBombParticle(int tx, int ty) const {
    if (!effectPrefab) return;
    engine::Object& fire = effectPrefab.Instantiate(TiledMapData::GetPosition(tx, ty));
    fire.Destroy(fire.Require<engine::ParticleSystem>().duration);
}
