/*
 * Fills the shop with one item per gem pack at start, and writes the player's gem count at each
 * showing or refresh. A click on a pack leads to no request.
 */
#include "screens/characters/add_gem.h"

#include "data/global.h"
#include "engine/core/log.h"
#include "screens/characters/card_row.h"
#include "services/sound_manager.h"

void UIAddGem::Start() {
    SizeCardRow(*content);
    for (const auto& pack : Global::Instance().MallCfg.MallData()) {
        itemPrefab.Instantiate(*content).Require<UIAddGemItem>().Init(pack, *this);
    }
}

void UIAddGem::UIRefresh() {
    // The panel's Refresh() returns at once while that panel is hidden, so the count here is
    // written separately.
    rootPanel->Refresh();
    ShowGems();
}

void UIAddGem::ShowGems() {
    gemText->text = std::to_string(Global::Instance().RoleInfo.value().Gem());
}

void UIAddGemItem::Init(const protoPB::MallItem& cfg, UIAddGem& rootParent) {
    root = rootParent;
    mCfg = cfg;
    itemName->text = cfg.name();
    priceText->text = fmt::format("￥{}", cfg.price());
    itemImg->sprite = MallCfgData::GetMallItemImage(cfg.image());
}

void UIAddGemItem::OnClickBuy() {
    PlayUiSound(ESound::Click);
    engine::LogInfo("Buy");
}
