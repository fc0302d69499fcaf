/*
 * Connects the button to a confirmation box and gives that box RequestExitRoom as its callback.
 * Both handlers are static, so neither needs this component to be still alive when it is called.
 */
#include "match/hud/exit_room_btn.h"

#include "engine/ui/button.h"
#include "link/send.h"
#include "match/scene/game_scene.h"
#include "services/msg_box_manager.h"
#include "services/sound_manager.h"

void ExitRoomBtn::OnCreate() {
    Self().Require<engine::ui::Button>().onClick.Add(OnClickExit);
}

void ExitRoomBtn::OnClickExit() {
    PlayUiSound(ESound::Click);
    MsgBoxManager::Instance()->ShowMsgBox(EMsgBoxType::OKCancel,
                                          {"提示", "你确定要退出游戏吗", RequestExitRoom});
}

void ExitRoomBtn::RequestExitRoom() {
    GameScene::LoadLobbyScene();
    SendCommand(protoPB::ExitRoom);
}
