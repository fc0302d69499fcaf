#pragma once

#include <any>
#include <functional>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "proto/protoPB.pb.h"

/// A stack of props or materials in the bag. Its object has an Image, and so has its button's.
class InfoItem : public engine::Component {
public:
    using Action = std::function<void(InfoItem&)>;

    engine::Ref<engine::ui::Button> selectBtn;
    /// Its parent is the badge that is hidden for a count below 1.
    engine::Ref<engine::ui::Text> countTxt;
    engine::ui::Sprite materialBackGround;

    /// Without an action the item takes no clicks.
    InfoItem& Init(protoPB::EPropType propType, int count, Action action);
    InfoItem& Init(protoPB::EPropMaterial mType, int count, Action action);
    InfoItem& Init(engine::ui::Sprite texture, int count, Action action);

    protoPB::EPropType PropType() const { return itemType; }
    int Count() const { return itemCount; }
    const std::any& ExtentData() const { return exData; }
    void SetExtendData(std::any data) { exData = std::move(data); }
    engine::ui::Sprite GetCurSprite() const { return Picture().sprite; }
    void Destroy() { Self().Destroy(); }

private:
    engine::ui::Image& Picture() const { return selectBtn->Self().Require<engine::ui::Image>(); }
    void OnClick();

    protoPB::EPropType itemType{};
    int itemCount = 0;
    std::any exData;
    Action callback;
};
