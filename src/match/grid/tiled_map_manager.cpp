/*
 * Keeps one TiledNodeState per cell and reaches it through GetNodeState, whose null for an unknown
 * id ends the request early. Init creates the entries, so until it has run no cell can be found.
 * Explode hands this manager to each bomb, NodeEffect decides cell by cell whether a blast passes,
 * and the crates broken on the way collect in brokenCrates until the explosion is over.
 */
#include "match/grid/tiled_map_manager.h"

#include "data/lookup.h"
#include "engine/core/log.h"
#include "match/grid/grid.h"
#include "match/items/bomb_buff_prop.h"
#include "match/scene/numbered_name.h"

TiledMapManager& TiledMapManager::Init() {
    nodeStateDict.clear();
    // Ids count up from 0 and stop at the first one out of range, so the map has an entry for each
    // cell before any occupant is attached.
    for (int gID = 0; Grid().IsInRange(gID); ++gID) nodeStateDict[gID].GID = gID;

    for (const auto& node : colliderNodeRoot->Children()) {
        const int gID = NumberInName(node->name).value_or(TiledMapData::kNoCell);
        // If two children carry the same number, the later one becomes the occupant.
        if (TiledNodeState* state = GetNodeState(gID)) state->TNode = node->Get<TiledNode>();
    }
    buffPropPrefabDict = Global::GetBuffProp();
    return *this;
}

TiledNodeState* TiledMapManager::GetNodeState(int gID) {
    const auto found = nodeStateDict.find(gID);
    return found == nodeStateDict.end() ? nullptr : &found->second;
}

TiledNodeState* TiledMapManager::GetNodeState(int tX, int tY) {
    return GetNodeState(Grid().GetGID(tX, tY));
}

bool TiledMapManager::NodeEffect(int gID) {
    TiledNodeState* state = GetNodeState(gID);
    if (!state) return false;

    // Locked cells and skill nodes stop the blast and stay as they are. An empty cell reports
    // TNTEmpty and takes the default, so the blast passes.
    switch (state->NodeType()) {
        case protoPB::TNTLock:
        case protoPB::TNTSkillNode: return false;
        case protoPB::TNTDestructible:
            if (DestructibleNode* crate = state->DNode()) {
                crate->Destroy();
                // The crate stays its cell's occupant for now, so a second blast of the same
                // explosion stops here too. That blast queues it again, so the list can hold one
                // crate twice.
                brokenCrates.emplace_back(crate);
            }
            return false;
        case protoPB::TNTHaveThing: state->BuffProps.clear(); return true;
        default: return true;
    }
}

bool TiledMapManager::NodeEffect(int tX, int tY) {
    return NodeEffect(Grid().GetGID(tX, tY));
}

void TiledMapManager::Explode(std::span<const int> bombCells) {
    for (const int cell : bombCells) {
        if (Bomb* bomb = GetBomb(cell)) {
            bomb->Explosion(*this);
        } else {
            engine::LogError("bomb is null: no bomb lies on cell {}", cell);
        }
    }
    // The member is emptied before the loop. DestroyNow removes the crates at once instead of at
    // the end of the frame, which opens their cells to the next explosion.
    for (const engine::Ref<DestructibleNode>& crate : std::exchange(brokenCrates, {})) {
        // Skips an entry whose crate has already gone, such as the second entry of a crate that
        // two blasts hit.
        if (crate) crate->Self().DestroyNow();
    }
}

void TiledMapManager::LateUpdate() {
    // The crates that practice bombs broke go at the end of the frame by themselves.
    brokenCrates.clear();
}

BombBuffProp* TiledMapManager::SpawnBuffProp(protoPB::EBombBuff buffProp, int gID) {
    // A kind without a template gives null without a log entry, unlike an unknown cell.
    const engine::Template* prefab = FindEntry(buffPropPrefabDict, buffProp);
    if (!prefab) return nullptr;
    TiledNodeState* state = GetNodeState(gID);
    if (!state) {
        engine::LogError("cant find node state gid:{}", gID);
        return nullptr;
    }
    engine::Object& prop = prefab->Instantiate(Grid().GetPosition(gID) + engine::kUp * BuffPropHeightPos);
    state->BuffProps.emplace_back(prop);
    return &prop.Require<BombBuffProp>().Init(gID);
}

void TiledMapManager::ClearNodeProps(int gID) {
    TiledNodeState* state = GetNodeState(gID);
    if (!state) return;
    // The cell's list is taken out before the walk, so the cell already counts as empty while
    // Destroy runs.
    for (const engine::Ref<engine::Object>& prop : std::exchange(state->BuffProps, {})) {
        if (prop) prop->Destroy();
    }
}

Bomb* TiledMapManager::GetBomb(int gID) {
    const TiledNodeState* state = GetNodeState(gID);
    return state ? state->BombNode() : nullptr;
}

void TiledMapManager::AddBomb(Bomb& bomb) {
    // The bomb must know its cell before it is added, because the entry is looked up by its own
    // GID.
    TiledNodeState* state = GetNodeState(bomb.GID());
    if (!state) return;
    // The comparison with &bomb lets the same bomb be added twice without destroying itself.
    if (const Bomb* earlier = state->BombNode(); earlier && earlier != &bomb) earlier->Self().Destroy();
    state->SetBombNode(bomb);
}

void TiledMapManager::RemoveBomb(int gID) {
    if (TiledNodeState* state = GetNodeState(gID)) state->TNode = nullptr;
}

void TiledMapManager::AddSkillNode(int gID, SkillSpawnNode& node) {
    if (TiledNodeState* state = GetNodeState(gID)) state->SetSkillNode(node);
}

void TiledMapManager::RemoveSkillNode(int gID) {
    TiledNodeState* state = GetNodeState(gID);
    // SkillNode is null for a wall, crate or bomb, so those keep their cell.
    if (!state || !state->SkillNode()) return;
    state->SkillNode()->Destroy();
    // Emptied by hand, since a destroyed occupant would otherwise hold the cell until the frame
    // ends.
    state->TNode = nullptr;
}
