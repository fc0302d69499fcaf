/*
 * Lists the configured modes by display name, sums up the chosen one and asks for a room of it.
 * The dropdown's caption is the only record of the choice, so each use looks the mode up again by
 * that text.
 */
#include "screens/lobby/create_room_panel.h"

#include "data/global.h"
#include "data/local_storage.h"
#include "link/send.h"
#include "services/sound_manager.h"

void RequestNewRoom(protoPB::EGameType type) {
    protoPB::CreateRoomRequest request;
    request.set_roomtype(type);
    request.set_roletype(LocalStorage::GetDefaultRole());
    SendCommand(protoPB::CreateRoom, request);
}

void UICreateRoomPanel::Start() {
    for (const auto& mode : Global::Instance().RoomCfg.GetAllRoomCfg()) {
        roomsDropdown->AddOption(mode.showname());
    }
    ShowChosenMode();
}

const protoPB::RoomConfig* UICreateRoomPanel::ChosenMode() const {
    return Global::Instance().RoomCfg.GetRoomCfgByShowName(roomsDropdown->Caption());
}

void UICreateRoomPanel::OnChangeMode() {
    PlayUiSound(ESound::Click);
    ShowChosenMode();
}

void UICreateRoomPanel::ShowChosenMode() {
    if (const auto* mode = ChosenMode()) summary->Show(*mode);
}

void UICreateRoomPanel::OnClickCreate() {
    const auto* mode = ChosenMode();
    if (!mode) return;
    // Switched off before the request goes out, so that a double click asks for one room; the next
    // OnShow() switches it on.
    createBtn->interactable = false;
    PlayUiSound(ESound::Click);
    RequestNewRoom(mode->type());
}
