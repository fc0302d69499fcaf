#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "proto/protoPB.pb.h"
#include "screens/popup.h"

/// Binds the player's account to the platform's. On a platform without accounts its button is disabled.
class UIBindAccount : public Popup {
public:
    engine::Ref<engine::ui::Text> infoTxt;
    engine::Ref<engine::ui::Text> userNameTxt;
    engine::Ref<engine::ui::Button> bindBtn;

    void OnClickBindAcount();
    void OnBindAccount(const protoPB::BindGameCenterRes& res);
    /// Restarts as the player whom the platform account is already bound to, if the server has named one.
    static void ChangeAccount();

private:
    void OnShow() override { ShowState(); }
    void ShowState();
};
