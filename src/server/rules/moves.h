#pragma once

#include "server/rules/arena.h"

namespace server {

protoPB::OpMove MoveReport(Direction heading, float speed, Point position);

/// Takes a move report and passes it on. One that is not finite or is off the map is ignored. One that lies
/// in a wall or a crate, or farther than the character could have walked since its last, is refused: the
/// others are told that it stands where it last was.
void Move(Arena& arena, Character& character, const protoPB::OpMove& report);

/// Puts the character on the cell's centre, from where its next report is measured. The caller tells the
/// clients, in its own message.
void Place(Arena& arena, Character& character, Cell cell);

/// Stops the character on every other client, where it would walk on until its next report.
void Halt(Arena& arena, Character& character);

}  // namespace server
