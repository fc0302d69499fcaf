/*
 * Deals a card for each player character, tracks the chosen one and stores it as the default on
 * closing. Refresh() builds all cards from the current profile, at each showing and after a
 * purchase, so a choice that was not stored yet gives way to the stored default. Cards report
 * their clicks to OnClickSelect(), which moves the selection.
 */
#include "screens/characters/select_role_panel.h"

#include "data/global.h"
#include "data/local_storage.h"
#include "engine/ui/button.h"
#include "screens/characters/card_row.h"
#include "services/msg_box_manager.h"
#include "services/sound_manager.h"

void SelectRolePanel::Start() {
    SizeCardRow(*_content);
}

void SelectRolePanel::Refresh() {
    if (!Self().Active()) return;

    for (const auto& card : _content->Children()) card->Destroy();
    // Two passes over the same table keep its order within each group: of A, B and C with only B
    // owned, the cards are B, A, C.
    AddCards(true);
    AddCards(false);
    // A character that was just unlocked has moved to the front: scroll there with it.
    _content->Require<engine::ui::Rect>().SetAnchoredPosition({0, 0});

    const auto& profile = Global::Instance().RoleInfo.value();
    gemTxt->text = std::to_string(profile.Gem());
    goldTxt->text = std::to_string(profile.Gold());
}

void SelectRolePanel::AddCards(bool owned) {
    const auto& global = Global::Instance();
    for (const auto& character : global.PawnData.GetPlayerPawnCfg()) {
        if (global.RoleInfo.value().HasRoleType(character.roletype()) != owned) continue;

        auto& card = itemPrefab.Instantiate(*_content).Require<SelectRoleItem>();
        card.Init(character, owned, [panel = engine::Ref(this)](auto& item, bool bUnlock, bool bEnoughGem) {
            panel->OnClickSelect(item, bUnlock, bEnoughGem);
        });
        if (owned && character.roletype() == LocalStorage::GetDefaultRole()) {
            card.Selected();
            // This must follow Selected(), which switches the button off. The default card thus
            // stays clickable until another choice.
            card.Self().Require<engine::ui::Button>().interactable = true;
            curSelectedItem = card;
        }
    }
}

void SelectRolePanel::OnClickSelect(SelectRoleItem& item, bool bUnlock, bool bEnoughGem) {
    PlayUiSound(ESound::Click);
    if (bUnlock) {
        if (curSelectedItem) curSelectedItem->Unselect();
        curSelectedItem = item;
    } else if (!bEnoughGem) {
        addGemPanel->SetActive(true);
    }
}

void SelectRolePanel::OnClickShowGemPanel() {
    PlayUiSound(ESound::Click);
    MsgBoxManager::Instance()->ShowRedMsg("当前版本不能充值");
}

void SelectRolePanel::OnClickClose() {
    PlayUiSound(ESound::Click);
    if (curSelectedItem && curSelectedItem->RoleType() != LocalStorage::GetDefaultRole()) {
        LocalStorage::SetDefaultRole(curSelectedItem->RoleType());
        // The new default must be stored by now, because the info panel reads its portrait from
        // LocalStorage.
        playerInfoPanel->RefreshRoleData();
    }
    Self().SetActive(false);
}
