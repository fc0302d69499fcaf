/*
 * Fills a character card and turns its clicks into a choice or a purchase. Init() must come first,
 * since it stores the type, the ownership and the callback that the handlers use. A purchase goes
 * from a buy button through a question box to RequestBuy(), which checks the balance and sends the
 * request. Nothing here marks the card as owned afterwards; that shows when the panel deals its
 * cards anew.
 */
#include "screens/characters/select_role_item.h"

#include <fmt/format.h>

#include "data/global.h"
#include "engine/ui/button.h"
#include "link/send.h"
#include "screens/characters/skill_description.h"
#include "screens/player_display.h"
#include "services/msg_box_manager.h"
#include "services/sound_manager.h"

SelectRoleItem& SelectRoleItem::Init(const protoPB::PawnCfgData& data, bool hasRoleType, Callback callback) {
    Self().SetActive(true);
    onClickCallback = std::move(callback);
    rType = data.roletype();
    bUnLock = hasRoleType;

    _roleName->text = data.name();
    ShowPortrait(*_roleImage, rType);
    skillTxt->text = DescribeSkill(data.skill());
    ShowStats(data);
    ShowOffer(data);
    return *this;
}

void SelectRoleItem::ShowOffer(const protoPB::PawnCfgData& data) {
    engine::Object& priceBlock = *gemPriceTxt->Self().Parent()->Parent();
    // Hiding the block takes both buy buttons with it.
    priceBlock.SetActive(!bUnLock);
    ownedMark->SetActive(bUnLock);
    Self().Require<engine::ui::Button>().interactable = bUnLock;

    gemPriceTxt->text = std::to_string(data.price());
    goldPriceTxt->text = std::to_string(data.goldprice());
    // A gold price of 0 hides the gold button, which leaves only the gem offer.
    goldPriceTxt->Self().Parent()->SetActive(data.goldprice() > 0);
}

void SelectRoleItem::OnClickSelected() {
    PlayUiSound(ESound::Click);
    // The callback comes first, because in it the panel unselects its former card, and that can be
    // this very card. Selected() then puts the mark back.
    onClickCallback(*this, bUnLock, true);
    Selected();
}

void SelectRoleItem::ShowSelected(bool selected) {
    Self().Require<engine::ui::Image>().color = selected ? selectedColor : unselectColor;
    Self().Require<engine::ui::Button>().interactable = !selected;
    selectedMark->SetActive(selected);
}

const protoPB::PawnCfgData* SelectRoleItem::Character() const {
    return Global::Instance().PawnData.GetPawnCfg(rType);
}

void SelectRoleItem::OnClickGemBuy() {
    PlayUiSound(ESound::Click);
    if (const auto* character = Character()) {
        ConfirmBuy(fmt::format("你将花费{0}宝石购买{1}", character->price(), character->name()),
                   &SelectRoleItem::GemRequestBuy);
    }
}

void SelectRoleItem::OnClickGoldBuy() {
    PlayUiSound(ESound::Click);
    if (const auto* character = Character()) {
        ConfirmBuy(fmt::format("你将花费{0}金币购买{1}", character->goldprice(), character->name()),
                   &SelectRoleItem::GoldRequestBuy);
    }
}

void SelectRoleItem::ConfirmBuy(std::string question, void (SelectRoleItem::*buy)() const) {
    // The cards may be dealt anew while the box is open, so the answer holds a Ref and does
    // nothing once the card is gone.
    const auto onOk = [card = engine::Ref(this), buy] {
        if (card) std::invoke(buy, *card);
    };
    MsgBoxManager::Instance()->ShowMsgBox(EMsgBoxType::OKCancel, {"提  示", std::move(question), onOk});
}

void SelectRoleItem::RequestBuy(bool bGem) const {
    const auto* character = Character();
    if (!character) return;

    const auto& profile = Global::Instance().RoleInfo.value();
    // The balance is checked after the player has confirmed, and an exact one is enough: at a
    // price of 100, 100 gems pass and 99 are refused.
    if (bGem ? profile.Gem() < character->price() : profile.Gold() < character->goldprice()) {
        MsgBoxManager::Instance()->ShowRedMsg(bGem ? "当前版本暂不支持充值" : "金币不足");
        return;
    }
    protoPB::UnlockRoleRequest request;
    request.set_roletype(rType);
    request.set_isgem(bGem);
    SendCommand(protoPB::MallRequest, request);
}
