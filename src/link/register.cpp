/*
 * Sends a new player's name to the server and acts on the answer. RegisterEvent's button handler
 * passes the typed text to Register, which checks its length, sends it and remembers it. The reply
 * either leads on to the "Login" scene or, through onRefused, hands the form back to the player.
 */
#include "link/register.h"

#include <fmt/format.h>

#include "data/local_storage.h"
#include "engine/core/scene.h"
#include "engine/io/device.h"
#include "engine/io/encoding.h"
#include "engine/io/settings.h"
#include "link/send.h"
#include "services/msg_box_manager.h"
#include "services/sound_manager.h"

namespace {

// In UTF-16 code units, as the server counts.
constexpr std::size_t kShortestName = 2;
constexpr std::size_t kLongestName = 8;

}  // namespace

void Register::Start() {
    handlers.On(protoPB::ReqRegister, this, &Register::OnRegister);
}

bool Register::RequestRegister(const std::string& name) {
    // A character outside the basic plane takes two units, so a single emoji already reaches the
    // minimum of 2.
    const std::size_t length = engine::Utf16Length(name);
    if (length < kShortestName || length > kLongestName) {
        promptText->text = length < kShortestName ? "名字长度至少2个字符" : "名字长度小于8个字符";
        return false;
    }

    protoPB::RequestRegister request;
    request.set_rolename(name);
    request.set_deviceid(engine::Device::Get().Id());
    request.set_devicename(engine::Device::Name());
    request.set_devicemodel(engine::Device::Model());
    SendCommand(protoPB::ReqRegister, request);
    // The reply is stored under this name together with its cookie, so the name is kept until
    // OnRegister runs.
    inputName = name;
    return true;
}

void Register::OnRegister(const protoPB::ResponseRegister& reply) {
    if (reply.error() != protoPB::SE_NoneErr) {
        promptText->text = "注册失败，请换个名字  Please try another name";
        onRefused.Invoke();
        return;
    }
    if (!LocalStorage::SetInitFlag(inputName, reply.cookie())) {
        // The next start would ask for a name again, and this account would be out of reach.
        const std::string folder = engine::Settings::Get().Folder();
        // The scene changes only from the box's callback, so the message stays up until the player
        // has dealt with it.
        MsgBoxManager::Instance()->ShowMsgBox(
            EMsgBoxType::Info, {"提示",
                                fmt::format("登录信息无法保存，下次启动需要重新注册\n"
                                            "The login could not be saved: next time, register again\n"
                                            "数据文件夹 Data folder:\n{}",
                                            folder),
                                [] { engine::LoadScene("Login"); }});
        return;
    }
    engine::LoadScene("Login");
}

void RegisterEvent::Start() {
    registerObj = engine::FindComponent<Register>();
    registerObj->onRefused.Add(*this, &RegisterEvent::AskForName);
    AskForName();
}

void RegisterEvent::AskForName() {
    loginBtn->interactable = true;
    playerNameInput->Focus();
}

void RegisterEvent::RegisterBtnEvent() {
    // A frame's input comes before its starts, so a press can get here first.
    if (!registerObj || !registerObj->RequestRegister(playerNameInput->Value())) return;
    // Stays off while the request is pending, so one name is not sent twice. A refusal turns it on
    // again through AskForName.
    loginBtn->interactable = false;
    PlayUiSound(ESound::Click);
}
