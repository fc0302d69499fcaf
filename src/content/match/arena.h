#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

class GameScene;

namespace content {

/// What every map has: ground, scenery, border, walls, crates, hat bases and the follow camera.
/// A scene's builder makes one, then furnishes the marked cells:
///
///     const Arena arena(root, "Melee");
///     for (const Arena::Cell& cell : arena.Marked('b')) AddBush(arena.AddAt(cell, "bush"));
class Arena {
public:
    struct Cell {
        int x = 0;
        int y = 0;
    };

    /// Builds the resource "Maps/<sceneName>" under `root`. A missing map throws.
    Arena(engine::Object& root, std::string sceneName);

    const std::string& SceneName() const { return sceneName; }
    int Width() const { return static_cast<int>(rows.front().size()); }
    int Height() const { return static_cast<int>(rows.size()); }

    /// The map's mark on a cell. Outside the map it is a wall's, '#'.
    char MarkAt(Cell cell) const;
    /// In the order of their ids.
    std::vector<Cell> Marked(char mark) const;
    /// A new object at the cell's centre, named `word`-<cell id>.
    engine::Object& AddAt(Cell cell, std::string_view word) const;

    engine::Object& Root() const { return root; }
    /// Carries the TiledMapManager, and so takes the scene's root component.
    engine::Object& SceneObject() const { return sceneObject; }
    engine::Object& Ground() const { return ground; }

private:
    engine::Object& AddAt(Cell cell, std::string_view word, engine::Object& parent) const;
    void AddNodes() const;
    void AddBorder() const;
    void AddHatBases() const;
    void AddCamera() const;

    std::string sceneName;
    /// The bottom row, y = 0, first.
    std::vector<std::string> rows;
    engine::Object& root;
    engine::Object& sceneObject;
    engine::Object& ground;
};

/// Makes the arena an online match: adds the heads-up display and the GameScene.
GameScene& AddMatch(const Arena& arena);

}  // namespace content
