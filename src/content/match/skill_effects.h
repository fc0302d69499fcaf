#pragma once

namespace content {

/// The templates below "Prefab/ParticleEffect/Ember/", which the character table names.
void RegisterSkillEffects();

}  // namespace content
