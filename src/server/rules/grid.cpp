/*
 * Converts between cell ids, points and directions, and traces blasts over the tiles. A cell is
 * one unit wide with its centre at the half, and ids run row by row, so Ahead can step from centre
 * to centre and ReachOf can follow each arm with it.
 */
#include "server/rules/grid.h"

#include <cmath>

namespace server {

std::optional<Direction> ToDirection(int number) {
    // The bounds rely on Right being the last direction.
    if (number < 0 || number > static_cast<int>(Direction::Right)) return std::nullopt;
    return static_cast<Direction>(number);
}

Direction Opposite(Direction direction) {
    switch (direction) {
        case Direction::Up: return Direction::Down;
        case Direction::Down: return Direction::Up;
        case Direction::Left: return Direction::Right;
        case Direction::Right: return Direction::Left;
        case Direction::Stop: break;
    }
    return Direction::Stop;
}

Point Moved(Point from, Direction direction, float distance) {
    switch (direction) {
        case Direction::Up: return {from.x, from.y + distance};
        case Direction::Down: return {from.x, from.y - distance};
        case Direction::Left: return {from.x - distance, from.y};
        case Direction::Right: return {from.x + distance, from.y};
        case Direction::Stop: break;
    }
    return from;
}

float Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

Grid::Grid(const protoPB::TiledMapCfgData& layout)
    : width(layout.tiledxcount()), height(layout.tiledycount()), tiles(CellCount(), Tile::Floor) {
    // Set does not check its cell, so the layout must list only cells on the map. A cell in both
    // lists ends up a crate.
    for (const Cell cell : layout.locknodes()) Set(cell, Tile::Wall);
    for (const Cell cell : layout.destructiblenodes()) Set(cell, Tile::Crate);
}

bool Grid::Contains(Point point) const {
    return point.x >= 0 && point.x < static_cast<float>(width) && point.y >= 0 &&
           point.y < static_cast<float>(height);
}

Cell Grid::CellAt(Point point) const {
    // On a map 10 wide, (3.7, 2.2) is 3 + 2 * 10 = 23. The casts cut towards zero, so an x of -0.5
    // would pass for column 0, hence the need for a point on the map.
    return static_cast<int>(point.x) + static_cast<int>(point.y) * width;
}

Point Grid::Centre(Cell cell) const {
    const int column = cell % width;
    const int row = cell / width;
    return {static_cast<float>(column) + 0.5F, static_cast<float>(row) + 0.5F};
}

std::optional<Cell> Grid::Ahead(Cell from, Direction direction, int steps) const {
    const Point point = Moved(Centre(from), direction, static_cast<float>(steps));
    // The point is tested rather than the id, which would wrap: on a map 10 wide, the cell right
    // of 9 would come out as 10, the start of the next row.
    if (!Contains(point)) return std::nullopt;
    return CellAt(point);
}

Reach Grid::ReachOf(Cell bomb, int power) const {
    Reach reach{.flames = {bomb}};
    for (const Direction arm : kHeadings) {
        for (int steps = 1; steps <= power; ++steps) {
            const auto cell = Ahead(bomb, arm, steps);
            if (!cell) break;
            if (At(*cell) == Tile::Crate) reach.crates.push_back(*cell);
            // A crate ends its arm without a flame, as does a wall or barrier. With power 3 and a
            // crate two cells away, that arm has one flame and one crate.
            if (At(*cell) != Tile::Floor) break;
            reach.flames.push_back(*cell);
        }
    }
    return reach;
}

}  // namespace server
