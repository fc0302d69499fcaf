/*
 * Sets up a bag item from a prop, a material or a bare sprite: the first two overloads find the
 * picture, and the third fills the item and wires its button.
 */
#include "screens/lobby/info_item.h"

#include "data/global.h"
#include "services/sound_manager.h"

InfoItem& InfoItem::Init(protoPB::EPropType propType, int count, Action action) {
    itemType = propType;
    return Init(Global::Instance().GetPropSprite(propType), count, std::move(action));
}

InfoItem& InfoItem::Init(protoPB::EPropMaterial mType, int count, Action action) {
    Self().Require<engine::ui::Image>().sprite = materialBackGround;
    return Init(Global::Instance().PropMaterialData.GetTexture(mType), count, std::move(action));
}

InfoItem& InfoItem::Init(engine::ui::Sprite texture, int count, Action action) {
    Picture().sprite = std::move(texture);
    itemCount = count;
    countTxt->text = std::to_string(count);
    countTxt->Self().Parent()->SetActive(count > 0);

    callback = std::move(action);
    // This is what lets OnClick() call `callback` without a check.
    selectBtn->SetEnabled(callback != nullptr);
    // Init() may run again on the same item; without this, one click would then act several times.
    selectBtn->onClick.Clear();
    selectBtn->onClick.Add(*this, &InfoItem::OnClick);
    return *this;
}

void InfoItem::OnClick() {
    PlayUiSound(ESound::ClickPropItem);
    callback(*this);
}
