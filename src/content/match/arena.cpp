/*
 * Builds a playable map from a text resource in which each character marks one cell. The
 * constructor reads the rows first, since the sizes, marks and cell ids all derive from them, and
 * then adds the ground, nodes, border, hat bases and camera under the given root. A cell's id is x
 * + y * width, and the same numbering names the objects and places the hat bases. AddMatch() then
 * puts the online match's parts on a finished arena.
 */
#include "content/match/arena.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "content/match/hud.h"
#include "content/sound/scene_sound.h"
#include "data/global.h"
#include "engine/io/resources.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "match/grid/hat.h"
#include "match/grid/tiled_map_manager.h"
#include "match/hud/camera_follower.h"
#include "match/hud/game_main_ui.h"
#include "match/scene/game_scene.h"
#include "match/scene/numbered_name.h"

namespace content {
namespace {

using engine::Object;

constexpr char kWallMark = '#';
constexpr char kCrateMark = 'x';

/// About eleven rows of cells, each as big as a fingertip.
constexpr float kFieldOfView = 50;

/// The rows of a map, bottom row first. A line that starts with ';' is a comment.
std::vector<std::string> ReadRows(const std::string& sceneName) {
    // A missing resource reads as empty text, so it ends in the same exception as a map that holds
    // only comments.
    const std::string path = "Maps/" + sceneName;
    std::istringstream text(engine::Resources::Get().Read(engine::ResourceKind::Map, path).value_or(""));
    std::vector<std::string> rows;
    // Skipping white space first drops indentation and blank lines alike.
    for (std::string line; std::getline(text >> std::ws, line);) {
        // A row ends at the first space, carriage return or semicolon: "##x# ; top" gives "##x#".
        if (!line.starts_with(';')) rows.push_back(line.substr(0, line.find_first_of(" \r;")));
    }
    if (rows.empty()) throw std::runtime_error(path + " is missing or empty");
    // The file's last line becomes y = 0, so that y grows upward as the map is seen in the file.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

/// Bars the way over `cells` about the object's origin. It fills them exactly, so that none can be slipped
/// past.
void AddBlock(Object& object, engine::Vec2 cells) {
    auto& box = object.Add<engine::BoxCollider>();
    box.size = {cells.x, 1, cells.y};
    // Raised by half its height, so that the box stands on the object's origin instead of being
    // centred on it.
    box.center = engine::kUp * 0.5f;
}

// Node must have a NodeType field. The block covers exactly the one cell about the object.
template <class Node>
void MakeNode(Object& object, protoPB::ETiledNodeType type, std::string model) {
    object.Add<Node>().NodeType = type;
    object.Add<engine::MeshRenderer>(std::move(model));
    AddBlock(object, {1, 1});
}

}  // namespace

// The parameter hides the member of the same name and has been moved from after the first
// initializer, so the rest reads the name through SceneName(). The rows come before any object is
// made: a bad map throws with nothing added to the root.
Arena::Arena(Object& root, std::string sceneName)
    : sceneName(std::move(sceneName)),
      rows(ReadRows(SceneName())),
      root(root),
      sceneObject(root.AddChild("GameScene")),
      ground(root.AddChild("Ground")) {
    AddSoundManager(root);
    ground.Add<engine::MeshRenderer>(SceneName() + "/Scenery");
    ground.Add<engine::Animator>().states = {{.name = "idle"}};
    AddNodes();
    AddBorder();
    AddHatBases();
    AddCamera();
}

char Arena::MarkAt(Cell cell) const {
    const bool onMap = cell.x >= 0 && cell.x < Width() && cell.y >= 0 && cell.y < Height();
    // The width is that of the bottom row. A shorter row makes at() throw when its missing cells
    // are asked for.
    return onMap ? rows[cell.y].at(cell.x) : kWallMark;
}

std::vector<Arena::Cell> Arena::Marked(char mark) const {
    std::vector<Cell> cells;
    // Going through x within y yields ascending ids: on a map 15 wide, cell (14, 0) is 14 and cell
    // (0, 1) is 15.
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            if (MarkAt({x, y}) == mark) cells.push_back({x, y});
        }
    }
    return cells;
}

Object& Arena::AddAt(Cell cell, std::string_view word) const {
    return AddAt(cell, word, root);
}

Object& Arena::AddAt(Cell cell, std::string_view word, Object& parent) const {
    // On a map 15 wide, cell (2, 3) has the id 2 + 3 * 15 = 47.
    Object& object = parent.AddChild(NumberedName(word, cell.x + cell.y * Width()));
    object.SetPosition(TiledMapData::GetPosition(cell.x, cell.y));
    return object;
}

void Arena::AddNodes() const {
    Object& nodes = root.AddChild("Nodes");
    for (const Cell cell : Marked(kWallMark)) {
        MakeNode<TiledNode>(AddAt(cell, "wall", nodes), protoPB::TNTLock, sceneName + "/Wall");
    }
    for (const Cell cell : Marked(kCrateMark)) {
        MakeNode<DestructibleNode>(AddAt(cell, "crate", nodes), protoPB::TNTDestructible,
                                   sceneName + "/Crate");
    }
    // Walls and crates share one parent, which the manager receives once they are all under it.
    sceneObject.Add<TiledMapManager>().colliderNodeRoot = nodes;
}

void Arena::AddBorder() const {
    const engine::Vec2 size(Width(), Height());
    for (const engine::Vec2 outward : {engine::Vec2(1, 0), {-1, 0}, {0, 1}, {0, -1}}) {
        // Puts each side half a cell beyond the edge. For a map of 15 by 11, the right side is
        // centred at (15.5, 5.5) and the left one at (-0.5, 5.5).
        const engine::Vec2 center = (size + outward * (size + 1.0f)) / 2.0f;
        Object& side = root.AddChild("Border");
        side.SetPosition({center.x, 0, center.y});
        // One cell thick along `outward`, and two cells longer than the map across it, which
        // closes the corners: the right side is 1 by 13 and the top one 17 by 1.
        AddBlock(side, glm::mix(size + 2.0f, engine::Vec2(1), glm::abs(outward)));
    }
}

void Arena::AddHatBases() const {
    const protoPB::RoomConfig* room = Global::Instance().RoomCfg.GetRoomCfg(sceneName);
    // A scene that the room table does not list simply gets no bases.
    if (!room) return;
    for (const protoPB::HatDataCfg& pile : room->hatdata()) {
        // Undoes the cell id: on a map 15 wide, area 47 is column 47 % 15 = 2 and row 47 / 15 = 3.
        Object& base = AddAt({pile.hatarea() % Width(), pile.hatarea() / Width()}, "base");
        base.Add<HatArea>();
        base.Add<engine::MeshRenderer>("Thing/HatBase").material.tint = Global::GetColor(pile.team());
    }
}

void Arena::AddCamera() const {
    Object& camera = root.AddChild("Camera");
    camera.SetRotation(engine::Euler({90 - CameraFollower::kTiltDegrees, 0, 0}));
    camera.Add<engine::Camera>().fieldOfView = kFieldOfView;
    camera.Add<CameraFollower>();
}

// The arena may be const because it only refers to its objects, which stay changeable. Each call
// adds another GameScene, display and trigger root, so call it once per arena.
GameScene& AddMatch(const Arena& arena) {
    auto& scene = arena.SceneObject().Add<GameScene>();
    scene.mainUI = MatchHud(arena.Root()).Self();
    scene.MainPlane = arena.Ground();
    scene.PropTriggerRoot = arena.Root().AddChild("PropTriggers");
    return scene;
}

}  // namespace content
