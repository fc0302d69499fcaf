/*
 * Stores the binding state with both login tokens; only the flag is logged, not the tokens.
 */
#include "data/game_center_data.h"

#include "engine/core/log.h"

void GameCenterData::SetData(bool bBind, std::string newCookie, std::string oldCookie) {
    engine::LogInfo("on game center bBind:{}", bBind);
    bGameCenterBind = bBind;
    curCookie = std::move(newCookie);
    OldBindCookie = std::move(oldCookie);
}
