/*
 * Refills the wallet texts from the global profile and empties the list whenever the panel shows;
 * a click on an item fills the detail area.
 */
#include "screens/lobby/role_info_panel.h"

#include <fmt/format.h>

#include "data/global.h"

void RoleInfoPanel::OnShow() {
    const auto& profile = Global::Instance().RoleInfo.value();
    cubeTxt->text = fmt::format("方块: {}", profile.Gem());
    goldTxt->text = fmt::format("金条: {}", profile.Gold());

    const auto items = scrollViewContent->Children();
    for (auto item = items.rbegin(); item != items.rend(); ++item) (*item)->Destroy();
}

void RoleInfoPanel::OnClickPropItem(const InfoItem& item) {
    propBigIcon->Self().SetActive(true);
    propBigIcon->sprite = item.GetCurSprite();

    // A type that the table lacks gives null: the text goes blank.
    const auto* prop = Global::Instance().PropCfg.GetPropItem(item.PropType());
    propInfoTxt->text =
        prop ? fmt::format(propInfoFormat, prop->name(), item.Count(), prop->description()) : "";
}
