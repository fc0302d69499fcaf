#pragma once

#include "engine/core/template.h"
#include "screens/characters/player_info_panel.h"
#include "screens/characters/select_role_item.h"

/// The character screen. A choice becomes the default character when the screen closes.
class SelectRolePanel : public engine::Component {
public:
    engine::Ref<engine::ui::Text> gemTxt;
    engine::Ref<engine::ui::Text> goldTxt;
    /// The parent of the cards, with a GridLayout.
    engine::Ref<engine::Object> _content;
    engine::Template itemPrefab;
    engine::Ref<engine::Object> addGemPanel;
    engine::Ref<UIPlayerInfoPanel> playerInfoPanel;

    /// Deals the cards anew, owned ones first. Does nothing while the screen is hidden.
    void Refresh();

    void OnClickSelect(SelectRoleItem& item, bool bUnlock, bool bEnoughGem);
    void OnClickShowGemPanel();
    void OnClickClose();

private:
    void Start() override;
    void OnShow() override { Refresh(); }
    void AddCards(bool owned);

    engine::Ref<SelectRoleItem> curSelectedItem;
};
