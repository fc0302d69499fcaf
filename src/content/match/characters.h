#pragma once

#include <string_view>

#include "engine/core/object.h"

namespace content {

inline constexpr const char* kBombTemplate = "Prefab/Ember/Bomb";

/// The animated model of the character whose record names `prefab`, as a child of `character`, which is
/// turned toward the camera so that a match opens on faces.
engine::Object& AddCharacterModel(engine::Object& character, std::string_view prefab);

/// The characters, and their label, bomb, trap marker and hat.
void RegisterCharacters();

}  // namespace content
