/*
 * Turns the decisions of server::Tactics into held keys, one cell at a time. Step is to be called
 * over and over: it keeps the key held until the target cell is reached or the way is blocked, and
 * only then asks for the next decision.
 */
#pragma once

#include "end_to_end/keyboard.h"
#include "match/characters/role.h"
#include "match/grid/grid.h"
#include "server/sparring/tactics.h"

/// Plays the client's character by its keys, with the mind of a sparring character.
class Pilot {
public:
    Pilot(const server::Arena& arena, Role& role, Keyboard& keyboard, std::uint32_t seed)
        : arena(arena), role(role), keyboard(keyboard), tactics(arena, role.idInRoom, seed) {}

    void Step() {
        if (role->IsDead()) return keyboard.Steer(server::Direction::Stop);
        if (IsOnItsWay()) return;

        const server::Cell here = role->GetGID();
        const server::Decision decision = tactics.Decide(here, keyboard.Held());
        if (decision.dropBomb) Keyboard::Tap(engine::Key::Space);
        // With no cell ahead the target is the present one, so a later Step decides again.
        target = arena.grid.Ahead(here, decision.heading).value_or(here);
        keyboard.Steer(decision.heading);
    }

private:
    bool IsOnItsWay() const {
        const engine::Vec3 heading = Heading(static_cast<EDirection>(keyboard.Held()));
        // The ray cast counts only once the character has turned to the held direction.
        const bool blocked = role->CanMove() && role->direction == static_cast<EDirection>(keyboard.Held()) &&
                             role->RayCastCheckCollide();
        // This is the distance left along the heading; it turns negative past the target, so
        // overshooting counts as arriving.
        return !blocked && glm::dot(Grid().GetPosition(target) - role->Self().Position(), heading) > 0.05f;
    }

    const server::Arena& arena;
    engine::Ref<Role> role;
    Keyboard& keyboard;
    server::Tactics tactics;
    server::Cell target = 0;
};
