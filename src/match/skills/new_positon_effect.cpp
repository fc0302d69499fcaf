/*
 * Moves the owner to the cell in the server's message. A cell outside the grid is logged, and the
 * owner stays where it is.
 */
#include "match/skills/new_positon_effect.h"

#include "engine/core/log.h"
#include "match/characters/role.h"
#include "match/grid/grid.h"
#include "proto/decode.h"

void NewPositonEffect::DoEffect(std::string_view res) {
    engine::LogExceptions([&] {
        const int gID = Decode<protoPB::SkillNewPosEffect>(res).gid();
        if (Grid().IsInRange(gID)) {
            owner.SetPosByGID(gID);
        } else {
            engine::LogError("cannot jump to cell {}, which is off the map", gID);
        }
    });
}
