#pragma once

#include "content/match/arena.h"

namespace content {

/// Puts a bush, a swinging door, a pressure plate or a mission zone on each cell that the map marks for one.
void AddMapFeatures(const Arena& arena);
/// Hangs a chain in swags along the near and the far border.
void AddChains(const Arena& arena);

}  // namespace content
