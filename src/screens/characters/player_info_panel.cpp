/*
 * Copies the current character's stats, the default role's portrait and the player's rank and name
 * into the panel, at start and on each later call.
 */
#include "screens/characters/player_info_panel.h"

#include "data/global.h"
#include "data/local_storage.h"
#include "screens/player_display.h"

void UIPlayerInfoPanel::RefreshRoleData() {
    const auto& global = Global::Instance();
    const auto* character = global.PawnData.GetCurPawnCfg();
    // Without a current character the bars get a default record.
    ShowStats(character ? *character : protoPB::PawnCfgData::default_instance());
    ShowPortrait(*roleImage, LocalStorage::GetDefaultRole());

    const auto& profile = global.RoleInfo.value();
    rank->text = RankText(profile.Rank());
    playerName->text = profile.PlayerName();
}
