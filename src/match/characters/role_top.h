#pragma once

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

class Pawn;

/// The label that follows a character on the screen: name, team colour and a passing notice.
class RoleTop : public engine::Component {
public:
    /// The element that moves. It is shown at half size.
    engine::Ref<engine::Object> topRoot;
    engine::Ref<engine::ui::Text> nameTxt;
    engine::Ref<engine::ui::Image> roleColor;
    engine::Ref<engine::ui::Text> infoTxt;

    void Init(Pawn& r, engine::Vec3 roleExtends);
    void SetName(std::string name) { nameTxt->text = std::move(name); }
    /// Replaces any notice that still shows.
    void ShowInfo(std::string val, engine::Color c);

private:
    static constexpr engine::Vec3 initPos{-999};

    void LateUpdate() override;
    void HideInfoSmooth();

    engine::Ref<Pawn> owner;
    float roleHeight = 1;
    engine::Color curInfoTxtColor{0};
    float expColorPassTime = 0;
    engine::Vec3 curVelocity{0};
};
