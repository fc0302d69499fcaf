/*
 * Shows whether the player's account is bound to Game Center, and binds it on a click. The reply
 * either marks the account as bound or offers a switch to the player that it already belongs to.
 * All steps read the same optional account in Global.
 */
#include "screens/lobby/bind_account.h"

#include "data/global.h"
#include "data/local_storage.h"
#include "link/restart.h"
#include "link/send.h"
#include "services/msg_box_manager.h"
#include "services/sound_manager.h"

namespace {

constexpr engine::Color kBoundColor = engine::Rgb(0x1E1E1E);
constexpr engine::Color kUnboundColor = engine::Rgb(0xFF0000);

}  // namespace

void UIBindAccount::ShowState() {
    const auto& account = Global::Instance().GCData;
    const bool bound = account && account->IsBind();

    infoTxt->text = bound ? "已绑定 Game Center" : "未绑定 Game Center";
    infoTxt->color = bound ? kBoundColor : kUnboundColor;
    userNameTxt->Self().SetActive(bound);
    if (bound) userNameTxt->text = account->Profile().userName;
    bindBtn->Self().SetActive(!bound);
    // Without an account the button is visible but takes no clicks, which keeps
    // OnClickBindAcount() from calling value() on an empty optional.
    bindBtn->interactable = account.has_value();
}

void UIBindAccount::OnClickBindAcount() {
    PlayUiSound(ESound::Click);
    protoPB::BindGameCenterReq request;
    request.set_gamecenterid(Global::Instance().GCData.value().Profile().id);
    SendCommand(protoPB::BindGameCenter, request);
}

void UIBindAccount::OnBindAccount(const protoPB::BindGameCenterRes& res) {
    auto& account = Global::Instance().GCData;
    if (!account) return;

    if (res.err() == protoPB::SE_NoneErr) {
        account->SetIsBind(true);
        ShowState();
    } else if (res.err() == protoPB::SE_GameCenterAlreadyBind) {
        // ChangeAccount() is static, so the box needs no reference to this popup, which may be
        // closed by then.
        MsgBoxManager::Instance()->ShowMsgBox(
            EMsgBoxType::OKCancel, {"提  示", "GameCenter 已经绑定过账号,是否切换账号?", ChangeAccount});
    }
}

void UIBindAccount::ChangeAccount() {
    const auto& account = Global::Instance().GCData;
    if (!account || account->OldBindCookie.empty()) return;
    // The cookie has to be stored before the restart, which leaves this scene.
    LocalStorage::SetCookie(account->OldBindCookie);
    Restart::ReLoadInitScene();
}
