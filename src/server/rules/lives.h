#pragma once

#include <set>

#include "server/rules/arena.h"

namespace server {

/// Holds the character on the cell. Call it once the blast that names the character has been sent.
void Trap(Arena& arena, Character& character, Cell cell, std::set<int> byTeams);

/// Rescues, kills and revives those whom a touch or their time has come for.
void StepLives(Arena& arena);

}  // namespace server
