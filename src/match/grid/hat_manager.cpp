/*
 * Builds the stacks from the room configuration, then moves hats between cells by taking from the
 * bottom and adding on top. The order in hatDict decides where hats stand: a change to a stack
 * ends in RefreshHatPos, which lays the whole stack out again. hatArea is filled during
 * construction and afterwards only answers which cell belongs to a team.
 */
#include "match/grid/hat_manager.h"

#include "data/global_prefabs.h"
#include "data/lookup.h"
#include "engine/core/log.h"
#include "match/characters/role.h"
#include "match/grid/grid.h"
#include "match/scene/current_room.h"

namespace {

constexpr float kHatSpacing = 0.5f;

}  // namespace

HatManager::HatManager() {
    const protoPB::RoomConfig* room = CurrentRoom();
    if (!room) {
        engine::LogError("room cfg is null");
        return;
    }
    for (const protoPB::HatDataCfg& pile : room->hatdata()) {
        const int cell = pile.hatarea();
        if (!hatArea.emplace(pile.team(), cell).second) {
            engine::LogError("HatData names team {} twice; its pile on {} is left out", pile.team(), cell);
            continue;
        }
        for (int count = 0; count < pile.hatcount(); ++count) {
            DropHat(cell, GlobalPrefabs::Instance()->Hat.Instantiate().Require<Hat>().Init(*this, cell));
        }
    }
}

Hat* HatManager::TakeHat(int gID) {
    const auto stack = hatDict.find(gID);
    if (stack == hatDict.end() || stack->second.empty()) return nullptr;
    // Read before pop_front, which destroys the Ref that the pointer comes from.
    Hat* bottom = stack->second.front().Get();
    stack->second.pop_front();
    // The hats that remain each sink by one spacing.
    RefreshHatPos(gID);
    return bottom;
}

void HatManager::DropHat(int gID, Hat& hat) {
    // Detached first, so that a former parent no longer moves the hat along with it.
    hat.Self().SetParent(nullptr);
    hatDict[gID].emplace_back(hat);
    RefreshHatPos(gID);
}

bool HatManager::IsOwnerTeamHat(const Role& r, int hatGID) const {
    // A team without a pile has no entry, so no cell counts as its own.
    const int* base = FindEntry(hatArea, r.Team());
    return base && *base == hatGID;
}

void HatManager::RefreshHatPos(int gID) {
    engine::Vec3 position = Grid().GetPosition(gID);
    for (const engine::Ref<Hat>& hat : hatDict[gID]) {
        hat->Self().SetPosition(position);
        // The first hat stands at the cell's own height and the third 2 * 0.5 = 1 above it.
        position.y += kHatSpacing;
    }
}
