#pragma once

#include "engine/core/template.h"
#include "screens/lobby/info_item.h"
#include "screens/popup.h"

/// The profile: the player's wallet and bag.
class RoleInfoPanel : public Popup {
public:
    engine::Ref<engine::ui::Text> cubeTxt;
    engine::Ref<engine::ui::Text> goldTxt;
    engine::Ref<engine::Object> scrollViewContent;
    engine::Ref<engine::ui::Image> propBigIcon;
    engine::Ref<engine::ui::Text> propInfoTxt;

    void OnClickPropItem(const InfoItem& item);

    /// A profile holds no props or materials yet, so there is nothing for these to list.
    void BagPropScrollView(const engine::Template& /*itemPrefab*/, engine::Object& /*viewContent*/,
                           const InfoItem::Action& /*callback*/) {}
    void BagMaterialView(const engine::Template& /*itemPrefab*/, engine::Object& /*viewContent*/,
                         const InfoItem::Action& /*callback*/) {}

private:
    /// Name, count and description.
    static constexpr std::string_view propInfoFormat = "{0} × {1}\r\n{2}";

    void OnShow() override;
};
