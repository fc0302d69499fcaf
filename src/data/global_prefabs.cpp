/*
 * Makes the first component created the shared one and lets later ones pass.
 */
#include "data/global_prefabs.h"

#include "engine/core/scene.h"

void GlobalPrefabs::OnCreate() {
    if (instance) return;
    instance = this;
    engine::KeepAcrossScenes(Self());
}
