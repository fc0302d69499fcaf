#pragma once

#include <functional>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/characters/stat_bars.h"

/// A character's card: chosen by a click when it is owned, else for sale. Its object has a Button and an
/// Image.
class SelectRoleItem : public engine::Component, public StatBars {
public:
    using Callback = std::function<void(SelectRoleItem& item, bool bUnlock, bool bEnoughGem)>;

    static constexpr engine::Color unselectColor = engine::Rgb(0x1E1E1E);
    static constexpr engine::Color selectedColor = engine::Rgb(0xE6E6E6);

    engine::Ref<engine::ui::Image> _roleImage;
    engine::Ref<engine::ui::Text> _roleName;
    engine::Ref<engine::ui::Text> skillTxt;
    /// Each price is a child of its buy button, and both buttons are children of the price block.
    engine::Ref<engine::ui::Text> gemPriceTxt;
    engine::Ref<engine::ui::Text> goldPriceTxt;
    /// Shown on an owned card, and on the selected one.
    engine::Ref<engine::Object> ownedMark;
    engine::Ref<engine::Object> selectedMark;

    SelectRoleItem& Init(const protoPB::PawnCfgData& data, bool hasRoleType, Callback callback);
    protoPB::ERoleType RoleType() const { return rType; }

    void OnClickSelected();
    void Selected() { ShowSelected(true); }
    void Unselect() { ShowSelected(false); }

    void OnClickGemBuy();
    void OnClickGoldBuy();
    void GemRequestBuy() const { RequestBuy(true); }
    void GoldRequestBuy() const { RequestBuy(false); }
    /// Sends nothing when the player cannot pay.
    void RequestBuy(bool bGem) const;

private:
    void ShowSelected(bool selected);
    void ShowOffer(const protoPB::PawnCfgData& data);
    const protoPB::PawnCfgData* Character() const;
    void ConfirmBuy(std::string question, void (SelectRoleItem::*buy)() const);

    protoPB::ERoleType rType{};
    /// Whether the player owns the character.
    bool bUnLock = false;
    Callback onClickCallback;
};
