/*
 * Walks a sparring character through the match by sending a client's requests. At each cell centre
 * SetOutFrom asks the tactics for a decision, and between centres Walk moves a position of its
 * own, which the match learns of through Report. A report goes out at each change of heading and
 * otherwise once per report interval.
 */
#include "server/sparring/sparring_character.h"

#include "server/rules/moves.h"

namespace server {

SparringCharacter::SparringCharacter(Match& match, int player, std::uint32_t seed, Temper temper)
    : SparringCharacter(
          match.State(), player, seed,
          [&match, player](protoPB::EOpType type, const Message& message) {
              match.Operate(player, type, message.SerializeAsString());
          },
          temper) {}

void SparringCharacter::Step() {
    if (!Self().IsAlive()) {
        // Once it is up again, Stop makes it set out from the cell the arena has it in, not from
        // its old position.
        heading = Direction::Stop;
    } else if (heading == Direction::Stop) {
        SetOutFrom(arena.CellOf(Self()));
    } else {
        Walk(Self().Speed() * Seconds(kStep));
        if (arena.now >= Self().reportedAt + kReportInterval) Report();
    }
    PickUpWhatLiesHere();
}

void SparringCharacter::Walk(float distance) {
    const Cell here = arena.grid.CellAt(position);
    // If the target gets blocked on the way, it turns back to the centre of the cell it is still
    // in. Once inside the target it carries on.
    if (here != target && !arena.IsFree(target)) {
        target = here;
        Turn(Opposite(heading));
    }
    // What is left of the stride is walked too: clients move it at an even speed between reports.
    const float toTarget = Distance(position, arena.grid.Centre(target));
    // With 0.06 to walk and the centre 0.02 away, it decides there and walks the other 0.04 along
    // the new heading.
    if (distance >= toTarget) {
        distance -= toTarget;
        SetOutFrom(target);
    }
    position = Moved(position, heading, distance);
}

void SparringCharacter::SetOutFrom(Cell here) {
    const Grid& grid = arena.grid;
    position = grid.Centre(here);
    const Decision decision = tactics.Decide(here, heading);
    if (decision.dropBomb) {
        protoPB::OpDropBomb drop;
        drop.set_gid(here);
        request(protoPB::DropBomb, drop);
    }
    // With no cell ahead, the target is the cell it stands in.
    target = grid.Ahead(here, decision.heading).value_or(here);
    Turn(decision.heading);
}

void SparringCharacter::Turn(Direction newHeading) {
    // The heading is replaced before the report, which therefore carries the new one. An unchanged
    // heading sends nothing.
    if (std::exchange(heading, newHeading) != newHeading) Report();
}

void SparringCharacter::Report() {
    request(protoPB::Move, MoveReport(heading, Self().Speed(), position));
}

void SparringCharacter::PickUpWhatLiesHere() {
    const Cell here = arena.CellOf(Self());
    if (!arena.buffs.contains(here)) return;
    protoPB::PickBombBuffProp pickup;
    pickup.set_gid(here);
    request(protoPB::PickUpBuff, pickup);
}

}  // namespace server
