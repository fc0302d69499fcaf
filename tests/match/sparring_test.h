#pragma once

#include <fmt/core.h>

#include "data/global.h"
#include "link/client.h"
#include "match/characters/role.h"
#include "match/scene/game_scene.h"
#include "support/game_test.h"

/// The tutorial's garden, 11 by 9 cells, where the server can bring in any character at any time.
class SparringTest : public GameTest {
protected:
    static constexpr int kMe = 1;
    static constexpr int kRival = 2;
    static constexpr float kSpeed = 3;
    /// The middle row is open from two cells before this one to four after it.
    static constexpr int kLawn = 48;

    SparringTest() {
        LogIn();
        Client::GetInstance()->SetRoleID(kMe);
        Global::Instance().CurGameType = protoPB::GTTutorial;
        OpenScene("Tutorial");
    }

    static GameScene& Scene() { return *engine::FindComponent<GameScene>(); }
    static engine::Vec3 Centre(int gID) { return Global::Instance().TiledMapComp.GetPosition(gID); }

    static std::string RoleText(int id, protoPB::ERoleType type, int gID) {
        return fmt::format(
            "InitPos: {} RoleInfo {{ ID: {} Name: 'P{}' RoleType: {} Team: {} }} "
            "Propertys {{ Speed: {} Power: 1 MaxDrop: 1 }}",
            gID, id, id, EnumName(type), id, kSpeed);
    }

    Role& Join(int id, int gID, protoPB::ERoleType type = protoPB::RTHuman) {
        server.Send(protoPB::TutorialNewRoleIn, Proto<protoPB::TutorialRoleInfo>(RoleText(id, type, gID)));
        return *engine::Ref(Scene().GetRole(id));
    }

    /// Puts a character there, and runs until its contacts are reported.
    void Place(Role& role, engine::Vec3 position) {
        role.Self().SetPosition(position);
        RunFrames(2);
    }
};

MATCHER_P(IsAt, place, fmt::format("is at ({}, {}, {})", place.x, place.y, place.z)) {
    *result_listener << fmt::format("which is ({}, {}, {})", arg.x, arg.y, arg.z);
    return glm::distance(arg, place) < 1e-3f;
}
