/*
 * Swaps a character's prop in two steps: SignDelCurHandProp marks the current one, and
 * DestroySignHandProp later destroys it and creates the next.
 */
#include "match/effects/hand_prop_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "match/characters/role.h"

HandPropManager::HandPropManager(Role& role) : owner(role) {
    engine::LogError("weaponTransform is nil ");
}

void HandPropManager::CreateHandProp(const engine::Template& prefab) {
    if (!prefab) return;
    currentHandProp = weaponTransform ? prefab.Instantiate(*weaponTransform) : prefab.Instantiate();
    currentHandProp->SetLocalRotation(engine::kNoRotation);
}

void HandPropManager::SignDelCurHandProp() {
    if (currentHandProp) signDeleteProp = currentHandProp;
}

void HandPropManager::DestroySignHandProp() {
    if (!signDeleteProp || signDeleteProp != currentHandProp) return;
    std::exchange(signDeleteProp, nullptr)->Destroy();
    // The stored template is emptied as it is used, so it fills the hand once; an empty one
    // creates nothing.
    CreateHandProp(std::exchange(nextHandPropPrefab, {}));
}
