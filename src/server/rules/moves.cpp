#include "server/rules/moves.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

namespace server {
namespace {

/// When a report was sent, on the match's clock.
struct SendTime {
    Time earliest;
    Time likely;
    Time latest;
};

/// A speed below which a report's slack would buy more time than the match lasts.
constexpr float kSlowestMeasure = 0.1F;

void Relay(Arena& arena, Character& character) {
    arena.RelayMove(character, MoveReport(character.heading, character.Speed(), character.position));
}

/// Floor and bombs, and a barrier that rose against the character or too late for its client to have seen it
/// before it stepped in: the report comes up to an interval after the step.
bool CanStandOn(const Arena& arena, const Character& character, Cell cell, Time sentAt) {
    switch (arena.grid.At(cell)) {
        case Tile::Floor: return true;
        case Tile::Barrier: {
            const Barrier& barrier = arena.barriers.at(cell);
            return barrier.passable.contains(character.Id()) ||
                   sentAt < barrier.roseAt + kHearingTime + kReportInterval;
        }
        default: return false;
    }
}

/// The length of the shortest way over cells that the character may stand on, if there is one within `limit`.
/// A walk goes along rows and columns, so a way through n cells is at least n - 2 long, having perhaps cut
/// the corners of its first and last cells, and never shorter than the straight line.
std::optional<float> WayLength(const Arena& arena, const Character& character, Point from, Point to,
                               float limit, Time sentAt) {
    const Grid& grid = arena.grid;
    const float straight = Distance(from, to);
    const Cell start = grid.CellAt(from);
    const Cell goal = grid.CellAt(to);
    if (start == goal) return straight;
    const int mostSteps = static_cast<int>(std::clamp(limit, 0.0F, static_cast<float>(grid.CellCount()))) + 2;
    std::vector<int> steps(static_cast<std::size_t>(grid.CellCount()), -1);
    std::vector<Cell> queue{start};
    steps[start] = 0;
    for (std::size_t next = 0; next < queue.size() && steps[queue[next]] < mostSteps; ++next) {
        const Cell cell = queue[next];
        for (const Direction way : kHeadings) {
            const auto neighbour = grid.Ahead(cell, way);
            if (!neighbour || steps[*neighbour] >= 0 || !CanStandOn(arena, character, *neighbour, sentAt))
                continue;
            steps[*neighbour] = steps[cell] + 1;
            if (*neighbour == goal) return std::max(straight, static_cast<float>(steps[goal] - 2));
            queue.push_back(*neighbour);
        }
    }
    return std::nullopt;
}

std::string_view NameOf(Tile tile) {
    switch (tile) {
        case Tile::Wall: return "wall";
        case Tile::Crate: return "crate";
        case Tile::Barrier: return "barrier";
        case Tile::Floor: break;
    }
    return "floor";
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

std::optional<std::string> Move(Arena& arena, Character& character, const protoPB::OpMove& report,
                                const Transit& transit) {
    const auto heading = ToDirection(report.direction());
    const Point position{report.x(), report.y()};
    if (!heading || !arena.grid.Contains(position) || !std::isfinite(report.speed())) return std::nullopt;
    if (!character.IsAlive() || (character.IsInvincible() && *heading != Direction::Stop))
        return std::nullopt;

    const SendTime sent{arena.now - transit.most, arena.now - transit.likely, arena.now - transit.least};
    // Whatever the client did between a stop and this report, it did standing.
    const bool afterStop = character.standing;
    if (afterStop) {
        character.positionSince = std::max(character.positionSince, std::chrono::microseconds(sent.earliest));
    }

    // The walk since the last report taken, measured once from there, so that no report adds its slack to
    // what an earlier one used. It may have lasted until this report can have been sent, unless the client
    // stood meanwhile.
    const Point from = character.position;
    const float speed = std::max(character.Speed() * kMoveSpeedSlack, kSlowestMeasure);
    const float walkTime = std::chrono::duration<float>(sent.latest - character.positionSince).count();
    // After a stop, it reports at the end of its first frame of walking.
    const float allowed =
        (afterStop ? speed * (std::min(walkTime, 0.0F) + Seconds(kLongestClientFrame)) : speed * walkTime) +
        kReportSlack;
    const float straight = Distance(from, position);
    const auto walked = straight <= allowed
                            ? WayLength(arena, character, from, position, allowed, sent.likely)
                            : std::nullopt;
    const bool fits = walked && *walked <= allowed;
    const Cell cell = arena.grid.CellAt(position);

    character.heading = *heading;
    character.reportedAt = arena.now;
    if (sent.likely < character.placeHeardFrom) {
        // Sent before its client heard that the server moved it: it says which way it walks, but perhaps not
        // where. One that fits is shown, but its walk is not counted against the next.
        character.standing = *heading == Direction::Stop;
        if (fits) character.position = position;
        Relay(arena, character);
        return std::nullopt;
    }
    if (!fits) {
        // The others see it stand where it last was. Its own client never hears of it.
        ++character.refusedReports;
        character.standing = *heading == Direction::Stop;
        character.heading = Direction::Stop;
        Relay(arena, character);
        if (!CanStandOn(arena, character, cell, sent.likely))
            return fmt::format("in a {} at cell {}", NameOf(arena.grid.At(cell)), cell);
        if (!walked && straight <= allowed)
            return fmt::format("through a wall, with no way round within {:.2f} cells", allowed);
        return fmt::format("walked {:.2f} of {:.2f} cells", walked.value_or(straight), allowed);
    }

    // From here the walk counts from the earliest that the client can have got here.
    const auto took =
        std::chrono::ceil<std::chrono::microseconds>(std::chrono::duration<float>(*walked / speed));
    character.positionSince =
        std::max(std::chrono::microseconds(sent.earliest), character.positionSince + took);
    character.position = position;
    character.standing = *heading == Direction::Stop;
    if (arena.grid.At(cell) == Tile::Barrier) arena.barriers.at(cell).passable.insert(character.Id());
    Relay(arena, character);
    return std::nullopt;
}

void Place(Arena& arena, Character& character, Cell cell, Direction heading) {
    arena.SendLatestFewMovesDroppingOlder(character);
    // Only the rules place a character, and seldom, so the first report from its new place goes at once.
    character.moveQueue.Placed(arena.now);
    character.position = arena.grid.Centre(cell);
    character.reportedAt = arena.now;
    character.positionSince = arena.now;
    character.standing = heading == Direction::Stop;
    character.placeHeardFrom = arena.now + kHearingTime;
}

void Halt(Arena& arena, Character& character) {
    if (std::exchange(character.heading, Direction::Stop) != Direction::Stop) Relay(arena, character);
}

}  // namespace server
