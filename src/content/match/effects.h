#pragma once

namespace content {

/// The templates directly below "Prefab/ParticleEffect/": the blast, death, revival and the props' effects.
void RegisterEffects();

}  // namespace content
