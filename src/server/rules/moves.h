#pragma once

#include <optional>
#include <string>

#include "server/rules/arena.h"
#include "server/rules/transit.h"

namespace server {

protoPB::OpMove MoveReport(Direction heading, float speed, Point position);

/// Takes a move report and passes it on. One that is not finite or is off the map is ignored. One that lies
/// in a wall or a crate, or farther along the ground than the character could have walked since the last
/// report taken, is refused: the others are told that it stands where it last was, and the reason is returned
/// for the log. `transit` tells when the client sent it.
std::optional<std::string> Move(Arena& arena, Character& character, const protoPB::OpMove& report,
                                const Transit& transit = {});

/// Puts the character on the cell's centre, from where its next report is measured. Its client walks on from
/// there in `heading`. The caller tells the clients, in its own message, which its move that waited precedes.
void Place(Arena& arena, Character& character, Cell cell, Direction heading = Direction::Stop);

/// Stops the character on every other client, where it would walk on until its next report.
void Halt(Arena& arena, Character& character);

}  // namespace server
