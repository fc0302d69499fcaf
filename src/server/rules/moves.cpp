#include "server/rules/moves.h"

#include <algorithm>
#include <cmath>

namespace server {
namespace {

void Relay(const Arena& arena, const Character& character) {
    arena.Echo(protoPB::Move, character,
               MoveReport(character.heading, character.Speed(), character.position));
}

float MostLeeway(float speed) {
    return speed * Seconds(kMoveLeewayTime) + kMoveLeewayDistance;
}

/// A client's character walks on floor and bombs, and through a barrier that rose against it.
bool CanStandAt(const Arena& arena, const Character& character, Point position) {
    const Cell cell = arena.grid.CellAt(position);
    switch (arena.grid.At(cell)) {
        case Tile::Floor: return true;
        case Tile::Barrier: return arena.barriers.at(cell).contains(character.Id());
        default: return false;
    }
}

/// Whether the character may stand on every cell of the rectangle between the two points.
bool IsClear(const Arena& arena, const Character& character, Point a, Point b) {
    for (auto column = static_cast<int>(std::min(a.x, b.x)); column <= static_cast<int>(std::max(a.x, b.x));
         ++column) {
        for (auto row = static_cast<int>(std::min(a.y, b.y)); row <= static_cast<int>(std::max(a.y, b.y));
             ++row) {
            const Point centre{static_cast<float>(column) + 0.5F, static_cast<float>(row) + 0.5F};
            if (!CanStandAt(arena, character, centre)) return false;
        }
    }
    return true;
}

/// A client walks straight and reports each turn at once, so between two reports it has gone along one axis
/// and then perhaps along the other, and round nothing that stops it. A report just beyond a wall is not
/// taken, however short the way.
bool CanWalk(const Arena& arena, const Character& character, Point from, Point to) {
    const Point acrossFirst{to.x, from.y};
    const Point alongFirst{from.x, to.y};
    return (IsClear(arena, character, from, acrossFirst) && IsClear(arena, character, acrossFirst, to)) ||
           (IsClear(arena, character, from, alongFirst) && IsClear(arena, character, alongFirst, to));
}

/// Whether the character could have walked from `from`, where it was at `since`, to `to`. `spare` is the
/// leeway that such a report would leave for the next: what it does not use, up to a bound, so that reports
/// cannot add it up.
bool Fits(const Arena& arena, const Character& character, Point from, Time since, float leeway, Point to,
          float& spare) {
    const float speed = std::max(character.Speed(), character.takenSpeed) * kMoveSpeedSlack;
    const float allowed = speed * Seconds(arena.now - since) + leeway;
    const float walked = Distance(from, to);
    spare = std::min(allowed - walked, MostLeeway(speed));
    return walked <= allowed && CanWalk(arena, character, from, to);
}

/// Takes the position if the character could have walked there from the last one taken or, while its
/// client may still be on its way from the old place, from where the server put it.
bool Take(const Arena& arena, Character& character, Point position, bool stale) {
    float spare = 0;
    const auto fromPlaced = [&] {
        const Time placedAt = character.staleReportsUntil - kStaleReportTime;
        return Fits(arena, character, *character.placed, placedAt, MostLeeway(character.takenSpeed), position,
                    spare);
    };
    if (!Fits(arena, character, character.position, character.takenAt, character.leeway, position, spare) &&
        !(character.placed && fromPlaced()))
        return false;
    if (!stale) character.placed.reset();
    character.position = position;
    character.takenAt = arena.now;
    character.takenSpeed = character.Speed();
    character.leeway = spare;
    return true;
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

    // A report sent before the client heard that the server moved it still says which way it walks, but
    // perhaps not where.
    const bool stale = arena.now < character.staleReportsUntil;
    if (!Take(arena, character, position, stale) && !stale) {
        // The others see it stand where it last was. Its own client never hears of it.
        ++character.refusedReports;
        character.heading = Direction::Stop;
        return Relay(arena, character);
    }
    character.heading = *heading;
    character.reportedAt = arena.now;
    Relay(arena, character);
}

void Place(Arena& arena, Character& character, Cell cell) {
    character.position = arena.grid.Centre(cell);
    character.placed = character.position;
    character.reportedAt = arena.now;
    character.staleReportsUntil = arena.now + kStaleReportTime;
    character.takenAt = arena.now;
    character.takenSpeed = character.Speed();
    character.leeway = MostLeeway(character.takenSpeed);
}

void Halt(Arena& arena, Character& character) {
    if (std::exchange(character.heading, Direction::Stop) != Direction::Stop) Relay(arena, character);
}

}  // namespace server
