#pragma once

#include "engine/core/object.h"
#include "engine/math/color.h"

namespace content {

/// A ribbon behind a character whose skill is a jump. Other players see no lead-in, so this is what shows
/// them where it came from.
void AddJumpStreak(engine::Object& character, engine::Color color);

/// The templates below "Prefab/ParticleEffect/Ember/", which the character table names.
void RegisterSkillEffects();

}  // namespace content
