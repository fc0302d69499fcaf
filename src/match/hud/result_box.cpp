/*
 * Fills the box from the message, with the optional match result deciding the numbers, the note
 * and the profile update.
 */
#include "match/hud/result_box.h"

#include <fmt/core.h>

#include "data/global.h"
#include "match/scene/game_scene.h"

void ResultBox::Show(const MsgParam& param) {
    MsgParam toLobby = param;
    // Set on a copy, because param is const. A callback that the caller supplied is replaced.
    toLobby.OkCallBack = GameScene::LoadLobbyScene;
    UIMsgBox::Show(toLobby);

    // The pointer form of any_cast gives null for empty or different data instead of throwing.
    const auto* result = std::any_cast<protoPB::GameResult>(&param.ExtensionData);
    titleTxt->text = param.Title;
    rankTxt->text = fmt::format("Rank :+ {}", result ? result->winrank() : 0);
    coinTxt->text = fmt::format("金币 :+ {}", result ? result->wingold() : 0);
    resultNote->SetActive(result != nullptr);
    defeatNote->SetActive(result == nullptr);

    auto& profile = Global::Instance().RoleInfo;
    if (result && profile) profile->UpdateInfo(*result);
}
