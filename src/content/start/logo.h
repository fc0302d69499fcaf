#pragma once

#include "content/ui/widgets.h"

namespace content {

/// The game's name in tiles beside a bomb, 760 by 320 at a scale of 1. `offset` is from the parent's middle.
engine::Object& Logo(Parent parent, Vec2 offset, float scale = 1);

/// Shows the logo's entrance at `t` from 0 to 1: the first tiles drop in, the bomb swells and goes off, and
/// the blast throws the other tiles into place.
void PoseLogo(const engine::Object& logo, float t);

}  // namespace content
