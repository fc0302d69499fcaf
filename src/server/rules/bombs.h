#pragma once

#include "server/rules/arena.h"

namespace server {

/// How many of the character's bombs lie on the map.
int BombsOf(const Arena& arena, const Character& character);

/// Does nothing unless the character is alive, has a bomb to spare, and is at the cell, which is free.
void DropBomb(Arena& arena, Character& character, Cell cell);

/// Blows the bombs that are due, and those that they reach, as one blast.
void StepBombs(Arena& arena);

}  // namespace server
