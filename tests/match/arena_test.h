#pragma once

#include <string>
#include <vector>

#include "match/characters/move_component.h"
#include "match/characters/role.h"
#include "match/grid/grid.h"
#include "match/grid/tiled_map_manager.h"
#include "match/scene/game_scene.h"
#include "support/game_test.h"

/// A running online match. Ann, player 1, is the local player and Bo is player 2.
class ArenaTest : public GameTest {
protected:
    static constexpr int kAnn = 1;
    static constexpr int kBo = 2;

    struct Setup {
        protoPB::EGameType type = protoPB::GTMelee;
        /// In place of the game type's own, bottom row first. With ten cells a row, cell 37 is (7, 3).
        std::vector<std::string> map = std::vector<std::string>(10, "..........");
        int annCell = 11;
        int boCell = 55;
        protoPB::ERoleType annType = protoPB::RTHuman;
        protoPB::ERoleType boType = protoPB::RTHuman;
        /// Keeps what the first frame logged.
        bool keepLog = false;
    };

    /// Returns after the match's first frame, with the log (unless kept) and the sounds so far cleared.
    void Begin(const Setup& setup);

    static GameScene& Scene() { return *engine::Ref(engine::FindComponent<GameScene>()); }
    static TiledMapManager& Map() { return *Scene().TiledMapMng; }
    static Role& RoleOf(int player) { return *engine::Ref(Scene().GetRole(player)); }
    static engine::Vec3 Where(int player) { return RoleOf(player).Self().Position(); }
    /// The cells of the objects of that name that stand in the world, in the order of their making.
    static std::vector<int> CellsOf(std::string_view name);

    // What the server sends, in text format.

    template <class Message>
    void Event(protoPB::EGameEvent type, const std::string& text) {
        server.SendEvent(type, Proto<Message>(text));
    }
    void Blast(const std::string& text) { Event<protoPB::GEBombExplosion>(protoPB::Evt_BombExplosion, text); }
    void Trap(int player, int cell) {
        Blast(fmt::format("FrezzeRoles {{ RoleID: {} GID: {} }}", player, cell));
    }
    void Kill(int player) {
        Event<protoPB::GERoleDead>(protoPB::Evt_RoleDead, fmt::format("RoleID: {}", player));
    }
    void Revive(int player, int cell);
    void Drop(int player, int cell);
    void Pickup(int player, const std::string& propertys, int cell = 0);
    void BoMoves(EDirection drt, float x, float z, float speed = 3);

    std::vector<protoPB::OpMove> TakeMoves() { return server.TakeOperations<protoPB::OpMove>(protoPB::Move); }
};

MATCHER_P3(IsAt, x, y, z, "") {
    *result_listener << "at " << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, engine::Vec3(x, y, z)) < 0.01f;
}
