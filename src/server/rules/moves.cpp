#include "server/rules/moves.h"

#include <cmath>

namespace server {
namespace {

void Relay(const Arena& arena, const Character& character) {
    arena.Echo(protoPB::Move, character,
               MoveReport(character.heading, character.Speed(), character.position));
}

}  // namespace

protoPB::OpMove MoveReport(Direction heading, float speed, Point position) {
    protoPB::OpMove report;
    report.set_direction(static_cast<int>(heading));
    report.set_speed(speed);
    report.set_x(position.x);
    report.set_y(position.y);
    return report;
}

void Move(Arena& arena, Character& character, const protoPB::OpMove& report) {
    const auto heading = ToDirection(report.direction());
    const Point position{report.x(), report.y()};
    if (!heading || !arena.grid.Contains(position) || !std::isfinite(report.speed())) return;
    if (!character.IsAlive() || (character.IsInvincible() && *heading != Direction::Stop)) return;

    // A report sent before the client heard of a jump still says which way it walks, but not where.
    const bool stale =
        arena.now < character.staleReportsUntil && Distance(position, character.position) > kPositionSlack;
    if (!stale) character.position = position;
    character.heading = *heading;
    character.reportedAt = arena.now;
    Relay(arena, character);
}

void Place(Arena& arena, Character& character, Cell cell) {
    character.position = arena.grid.Centre(cell);
    character.reportedAt = arena.now;
    character.staleReportsUntil = arena.now + kStaleReportTime;
}

void Halt(Arena& arena, Character& character) {
    if (std::exchange(character.heading, Direction::Stop) != Direction::Stop) Relay(arena, character);
}

}  // namespace server
