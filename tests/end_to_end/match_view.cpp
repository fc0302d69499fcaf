/*
 * Turns the server's arena and the client's scene objects into plain text that can be compared as
 * strings. Both functions feed the same collector, which alone words and sorts the lines, so a
 * difference in the text comes from the state and not from the order in which either side stores
 * things. The client's text needs an open game scene, since the characters are read from it.
 */
#include "end_to_end/match_view.h"

#include <set>

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "match/characters/move_component.h"
#include "match/characters/red_cross.h"
#include "match/characters/role.h"
#include "match/grid/bomb.h"
#include "match/grid/grid.h"
#include "match/grid/hat.h"
#include "match/items/bomb_buff_prop.h"
#include "match/scene/game_scene.h"
#include "proto/decode.h"

namespace {

using server::Life;

class View {
public:
    struct Figure {
        int player;
        int team;
        Life life;
        bool hat;
        bool hidden;
        int power;
        float speed;
    };

    void Add(server::Cell cell, std::string_view thing) {
        // Padding to three places makes text order match cell order: "  7" sorts before " 12".
        lines.insert(fmt::format("cell {:3}: {}", cell, thing));
    }

    void Add(const Figure& figure) {
        std::string line = fmt::format("player {} of team {}: ", figure.player, figure.team);
        // For the dead, the hat, hiding, power and speed are left out, so the two sides may differ
        // in them.
        if (figure.life == Life::Dead) {
            line += "dead";
        } else {
            // Speeds are compared as rounded text: 4.001 and 4.004 both read 4.00, but 4.004 and
            // 4.006 differ.
            line += fmt::format("{}{}{}, power {}, speed {:.2f}",
                                figure.life == Life::Alive ? "alive" : "trapped",
                                figure.hat ? ", with a hat" : "", figure.hidden ? ", hidden" : "",
                                figure.power, figure.speed);
        }
        lines.insert(line);
    }

    std::string Text() const { return fmt::format("{}", fmt::join(lines, "\n")); }

private:
    // A multiset, as equal lines count: two hats on one cell must not read as one.
    std::multiset<std::string> lines;
};

int CellOf(const engine::Component* thing) {
    return Grid().GetGID(thing->Self().Position());
}

Life LifeOf(const Role& role) {
    // IsDead also holds for a trapped role; only its red cross tells it from one that is out.
    if (!role.IsDead()) return Life::Alive;
    return role.RedCrossIns ? Life::Trapped : Life::Dead;
}

}  // namespace

std::string ServerView(const server::Arena& arena) {
    View view;
    for (server::Cell cell = 0; cell < arena.grid.CellCount(); ++cell) {
        if (arena.grid.At(cell) == server::Tile::Crate) view.Add(cell, "crate");
        if (arena.grid.At(cell) == server::Tile::Barrier) view.Add(cell, "barrier");
    }
    for (const auto& [cell, bomb] : arena.bombs) view.Add(cell, "bomb");
    for (const auto& [cell, buff] : arena.buffs) view.Add(cell, EnumName(buff));
    for (const auto& [cell, height] : arena.hats) {
        // A height of 3 gives three equal lines, to match the client's one object per hat.
        for (int hat = 0; hat < height; ++hat) view.Add(cell, "hat");
    }
    for (const auto& [id, character] : arena.characters) {
        // The skill is tested first, so a character without one counts as not hidden.
        const bool hidden = character.skill && character.pawn.skill().exstate() != protoPB::StateExNone;
        view.Add({id, character.Team(), character.life, character.hatSpeed.has_value(), hidden,
                  character.Power(), character.Speed()});
        // The server's view derives the marker from the trapped state; the client's needs a red
        // cross object on that cell.
        if (character.life == Life::Trapped) view.Add(arena.CellOf(character), "marker");
    }
    return view.Text();
}

std::string ClientView() {
    using engine::FindComponents;
    View view;
    for (const auto* crate : FindComponents<DestructibleNode>()) view.Add(CellOf(crate), "crate");
    for (const auto* barrier : FindComponents<SkillSpawnNode>()) view.Add(CellOf(barrier), "barrier");
    for (const auto* bomb : FindComponents<Bomb>()) view.Add(CellOf(bomb), "bomb");
    for (const auto* buff : FindComponents<BombBuffProp>()) view.Add(CellOf(buff), EnumName(buff->BuffType));
    for (const auto* marker : FindComponents<RedCross>()) view.Add(CellOf(marker), "marker");
    for (const auto* hat : FindComponents<Hat>()) {
        // Only hats directly under the scene root count as lying on a cell; a worn one shows in
        // its wearer's line, through HasHat.
        if (hat->Self().Parent() == &engine::SceneRoot()) view.Add(CellOf(hat), "hat");
    }
    for (const Role* role : engine::Ref(engine::FindComponent<GameScene>())->GetAllRoleExcept(-1)) {
        view.Add({role->idInRoom, role->Team(), LifeOf(*role), role->HasHat(), !role->defaultMesh->Active(),
                  role->Power(), role->GetMoveComp().MoveSpeed()});
    }
    return view.Text();
}
