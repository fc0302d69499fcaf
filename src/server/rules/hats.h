#pragma once

#include "server/rules/arena.h"

namespace server {

/// Characters take a hat from any stack but their own pile, and put it down there.
/// The client asks for neither: the server goes by where they walk.
void StepHats(Arena& arena);

/// Puts the character's hat, if it has one, on top of the cell's stack.
void DropHat(Arena& arena, Character& character, Cell cell);

int HatsOnPile(const Arena& arena, int team);

}  // namespace server
