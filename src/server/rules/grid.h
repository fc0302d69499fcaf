#pragma once

#include <array>
#include <optional>
#include <vector>

#include "proto/protoPB.pb.h"

namespace server {

/// A cell id: x + y * width.
using Cell = int;

/// A place on the ground, in cells. `y` is the client's world z.
struct Point {
    float x = 0;
    float y = 0;
};

/// Numbered as on the wire.
enum class Direction { Stop, Up, Down, Left, Right };
inline constexpr std::array kHeadings{Direction::Up, Direction::Down, Direction::Left, Direction::Right};

/// None for a number that is no direction.
std::optional<Direction> ToDirection(int number);
Direction Opposite(Direction direction);
Point Moved(Point from, Direction direction, float distance);
float Distance(Point a, Point b);

enum class Tile { Floor, Wall, Crate, Barrier };

/// What one bomb's blast reaches.
struct Reach {
    std::vector<Cell> flames;  ///< Its own cell, and the floor that the arms cover.
    std::vector<Cell> crates;  ///< Those that end an arm, and break.
};

/// The map as it stands now.
class Grid {
public:
    explicit Grid(const protoPB::TiledMapCfgData& layout);

    int CellCount() const { return width * height; }
    bool Contains(Cell cell) const { return cell >= 0 && cell < CellCount(); }
    /// False too for a point that is not finite.
    bool Contains(Point point) const;

    /// The point must be on the map.
    Cell CellAt(Point point) const;
    Point Centre(Cell cell) const;
    /// The cell `steps` away; none off the map.
    std::optional<Cell> Ahead(Cell from, Direction direction, int steps = 1) const;

    Tile At(Cell cell) const { return tiles[cell]; }
    void Set(Cell cell, Tile tile) { tiles[cell] = tile; }

    /// Must agree cell for cell with the client, which draws blasts and breaks crates by itself.
    Reach ReachOf(Cell bomb, int power) const;

private:
    int width;
    int height;
    std::vector<Tile> tiles;
};

}  // namespace server
