/*
 * Moves a dropped pickup to its cell in timed steps, and sends a pick-up request when the local
 * character touches it.
 */
#include "match/items/bomb_buff_prop.h"

#include "link/send.h"
#include "match/characters/role.h"
#include "match/grid/grid.h"

BombBuffProp& BombBuffProp::Init(int id) {
    gID = id;
    return *this;
}

void BombBuffProp::DropOut(engine::Vec3 s, engine::Vec3 d) {
    // The prop keeps its own height at both ends, because s and d lie on the ground.
    const float height = Self().Position().y;
    toss = Toss({s.x, height, s.z}, d);
    des2 = {d.x, height, d.z};
    RepeatTimer("FlyAnime", 0, Toss::kStepInterval, [this] { FlyAnime(); });
}

void BombBuffProp::FlyAnime() {
    if (const auto position = toss.Step(des2)) {
        Self().SetPosition(*position);
    } else {
        // Once Step has no further position, the cell is read from where the prop landed, so a
        // later request names that cell.
        gID = Grid().GetGID(Self().Position());
        CancelTimer("FlyAnime");
    }
}

void BombBuffProp::OnTriggerEnter(engine::Object& other) {
    const Role* role = other.Get<Role>();
    // Another player's character can touch the prop here too, but sends nothing.
    if (role && role->IsLocalRole()) RequestPickBuffProp();
}

void BombBuffProp::RequestPickBuffProp() const {
    protoPB::PickBombBuffProp pick;
    pick.set_gid(gID);
    SendOperation(protoPB::PickUpBuff, pick);
}
