#pragma once

#include "engine/ui/button.h"
#include "screens/characters/select_role_panel.h"
#include "screens/popup.h"

/// The shop of gem packs.
class UIAddGem : public Popup {
public:
    engine::Template itemPrefab;
    /// Covers the shop while a payment is under way.
    engine::Ref<engine::Object> mask;
    /// The parent of the packs, with a GridLayout.
    engine::Ref<engine::Object> content;
    engine::Ref<engine::ui::Text> gemText;
    engine::Ref<SelectRolePanel> rootPanel;

    /// For when the player's gems have changed.
    void UIRefresh();
    void ShowMask() { mask->SetActive(true); }
    void HideMask() { mask->SetActive(false); }

private:
    void Start() override;
    void OnShow() override { ShowGems(); }
    void ShowGems();
};

/// One pack of the shop.
class UIAddGemItem : public engine::Component {
public:
    engine::Ref<engine::ui::Text> itemName;
    engine::Ref<engine::ui::Text> priceText;
    engine::Ref<engine::ui::Image> itemImg;
    engine::Ref<engine::ui::Button> buyBtn;

    void Init(const protoPB::MallItem& cfg, UIAddGem& rootParent);
    /// The game takes no payments: this only logs.
    void OnClickBuy();

private:
    protoPB::MallItem mCfg;
    engine::Ref<UIAddGem> root;
};
