#include "screens/characters/select_role_item.h"

#include <fmt/format.h>

#include "data/global.h"
#include "engine/ui/button.h"
#include "link/send.h"
#include "screens/characters/skill_description.h"
#include "screens/player_display.h"
#include "services/msg_box_manager.h"
#include "services/sound_manager.h"

namespace {

int PriceOf(const protoPB::PawnCfgData& character, bool inGems) {
    return inGems ? character.price() : character.goldprice();
}

}  // namespace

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
    priceBlock.SetActive(!bUnLock);
    ownedMark->SetActive(bUnLock);
    Self().Require<engine::ui::Button>().interactable = bUnLock;

    gemPriceTxt->text = std::to_string(data.price());
    goldPriceTxt->text = std::to_string(data.goldprice());
    goldPriceTxt->Self().Parent()->SetActive(data.goldprice() > 0);
}

void SelectRoleItem::OnClickSelected() {
    PlayUiSound(ESound::Click);
    onClickCallback(*this, bUnLock, true);
    Selected();
}

void SelectRoleItem::ShowSelected(bool selected) {
    Self().Require<engine::ui::Image>().color = selected ? selectedColor : unselectColor;
    Self().Require<engine::ui::Button>().interactable = !selected;
    selectedMark->SetActive(selected);
}

void SelectRoleItem::ConfirmBuy(bool bGem) {
    const auto* character = Global::Instance().PawnData.GetPawnCfg(rType);
    if (!character) return;

    const auto question = fmt::format("你将花费{}{}购买{}", PriceOf(*character, bGem), bGem ? "宝石" : "金币",
                                      character->name());
    const auto buy = [card = engine::Ref(this), bGem] {
        if (card) card->RequestBuy(bGem);
    };
    MsgBoxManager::Instance()->ShowMsgBox(EMsgBoxType::OKCancel, {"提  示", question, buy});
}

void SelectRoleItem::RequestBuy(bool bGem) const {
    const auto& global = Global::Instance();
    const auto* character = global.PawnData.GetPawnCfg(rType);
    if (!character) return;

    const auto& profile = global.RoleInfo.value();
    if ((bGem ? profile.Gem() : profile.Gold()) < PriceOf(*character, bGem)) {
        MsgBoxManager::Instance()->ShowRedMsg(bGem ? "当前版本暂不支持充值" : "金币不足");
        return;
    }
    protoPB::UnlockRoleRequest request;
    request.set_roletype(rType);
    request.set_isgem(bGem);
    SendCommand(protoPB::MallRequest, request);
}
