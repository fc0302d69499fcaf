#pragma once

#include "engine/core/object.h"

namespace content {

/// Gives a scene its SoundManager. Without one the scene is silent, its message boxes too.
void AddSoundManager(engine::Object& scene);

}  // namespace content
