/*
 * Keeps the list of rooms in step with the server, and turns clicks and replies into panels,
 * requests and scene changes. Room messages all go through ShowRoom(): a listed room is updated or
 * removed at once, while a new one waits in `announced` until LateUpdate() makes its item. A room
 * is therefore in at most one of `announced` and `roomItemDic`. Replies to a join or a create end
 * in IntoRoomSuccess(), which loads a scene or, on a refusal, lets the player press again.
 */
#include "screens/lobby/lobby.h"

#include <algorithm>

#include "data/global.h"
#include "data/local_storage.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/grid_layout.h"
#include "link/client.h"
#include "link/loading.h"
#include "link/send.h"
#include "screens/characters/select_role_panel.h"
#include "screens/lobby/bind_account.h"
#include "screens/lobby/create_room_panel.h"
#include "screens/lobby/room_item.h"
#include "services/msg_box_manager.h"
#include "services/sound_manager.h"

void Lobby::Start() {
    contentTrans = roomScroll->content;

    handlers.On(protoPB::IntoRoomByID, this, &Lobby::IntoRoomSuccess);
    handlers.On(protoPB::ReqRoomInfos, this, &Lobby::SetRoomInfoPanel);
    handlers.On(protoPB::RoomInfoUpdate, this, &Lobby::UpdateRoomInfo);
    handlers.On(protoPB::MallRequest, this, &Lobby::OnBuyRes);
    handlers.On(protoPB::BindGameCenter, this, &Lobby::OnBindGameCenter);

    SizeRoomGrid();
    // Sent only after the handlers are registered, so that the answer finds them.
    SendCommand(protoPB::ReqRoomInfos);

    rightPanelList = {mallObj, roomScroll->Self(), roleInfoPanel};
    MsgBoxManager::Instance()->ShowAd();
}

void Lobby::SizeRoomGrid() {
    constexpr engine::Vec2 kSpacingPerCell{0.35f, 0.3f};
    auto& grid = contentTrans->Self().Require<engine::ui::GridLayout>();
    const float width = contentTrans->Width() / 3;
    // Scales the cell to a third of the content's width and keeps its shape: for a width of 900, a
    // cell of 200 by 100 becomes 300 by 150. The spacing is taken from the scaled cell, here 105
    // by 45.
    grid.cellSize *= width / grid.cellSize.x;
    grid.spacing = grid.cellSize * kSpacingPerCell;
}

void Lobby::Open(engine::Object& panel) {
    PlayUiSound(ESound::Click);
    panel.SetActive(true);
}

void Lobby::HideAllRight() {
    for (const auto& panel : rightPanelList) panel->SetActive(false);
}

void Lobby::SetRoomInfoPanel(const protoPB::LobbyInfo& info) {
    std::vector rooms(info.roomlist().begin(), info.roomlist().end());
    // New items are made in the order in which ShowRoom() first meets the rooms, so sorting here
    // lists them by number.
    std::ranges::sort(rooms, {}, &protoPB::LobbyRoom::id);
    for (const auto& room : rooms) ShowRoom(room);
}

void Lobby::UpdateRoomInfo(const protoPB::UpdateRoomData& update) {
    for (const auto& room : update.lobbyroom()) ShowRoom(room);
}

void Lobby::ShowRoom(const protoPB::LobbyRoom& room) {
    if (const auto listed = roomItemDic.find(room.id()); listed != roomItemDic.end()) {
        if (room.state() == protoPB::RsEmpty) {
            listed->second->Self().Destroy();
            roomItemDic.erase(listed);
            emptyHint->SetActive(roomItemDic.empty());
        } else {
            listed->second->UpdateRoomItem(room);
        }
    } else if (const auto early = announced.find(room.id()); early != announced.end()) {
        if (room.state() == protoPB::RsEmpty) {
            // A room that comes and goes within one frame never gets an item.
            announced.erase(early);
        } else {
            // Only the latest update is kept, since each one replaces the last; the item is still
            // made from the first `room`.
            early->second.update = room;
        }
    } else if (room.state() != protoPB::RsEmpty) {
        // Here rather than as the frame ends, so that the rest of the message is not taken.
        RoomItem::ConfigOf(room);
        // A room left out is forgotten; a later update to it may take the place of one that went.
        if (roomItemDic.size() + announced.size() >= kMostRooms) return LeaveOut(room);
        // The running number keeps the order of arrival, which the map, sorted by room number,
        // would lose.
        announced.emplace(room.id(), Announced{announcements++, room, std::nullopt});
    }
}

void Lobby::LeaveOut(const protoPB::LobbyRoom& room) {
    if (std::exchange(leftOutLogged, true)) return;
    engine::LogError(
        "The server lists more than {} rooms; room {} and those after it are left out until others go",
        kMostRooms, room.id());
}

void Lobby::ListAnnouncedRooms() {
    if (announced.empty()) return;
    std::vector<Announced> rooms;
    rooms.reserve(announced.size());
    // The map is emptied before any item is made, so a room whose item throws is not tried again
    // on every frame.
    for (auto& [id, room] : std::exchange(announced, {})) rooms.push_back(std::move(room));
    std::ranges::sort(rooms, {}, &Announced::order);
    for (const Announced& room : rooms) {
        CreateRoomItem(room.room);
        // at() finds the item, because CreateRoomItem() has either added it or thrown.
        if (room.update) roomItemDic.at(room.room.id())->UpdateRoomItem(*room.update);
    }
    emptyHint->SetActive(roomItemDic.empty());
}

void Lobby::CreateRoomItem(const protoPB::LobbyRoom& room) {
    auto& item = roomItemPrefab.Instantiate(contentTrans->Self()).Require<RoomItem>();
    item.Init(*this);
    // The item is already in the list when SetRoomItem() throws. It is destroyed before the
    // exception goes on, or a row would stay that `roomItemDic` doesn't know and no update could
    // remove.
    try {
        item.SetRoomItem(room);
    } catch (...) {
        item.Self().Destroy();
        throw;
    }
    roomItemDic.emplace(room.id(), item);
}

void Lobby::OnClickTutorial() {
    // A double click would be refused, and the refusal's box would follow the player into the tutorial.
    if (std::exchange(tutorialRequested, true)) return;
    PlayUiSound(ESound::Click);
    RequestNewRoom(protoPB::GTTutorial);
}

void Lobby::RequestIntoRoom(int roomID) {
    currentPressRoomID = roomID;
    // Each pressed room is kept, not just the last, because a refusal has to switch all their
    // buttons on again.
    pressedRooms.insert(roomID);
    protoPB::IntoRoomRequest request;
    request.set_roomid(roomID);
    request.set_roletype(LocalStorage::GetDefaultRole());
    SendCommand(protoPB::IntoRoomByID, request);
}

void Lobby::IntoRoomSuccess(const protoPB::IntoRoomResponse& reply) {
    if (reply.errorcode() != protoPB::SE_NoneErr) {
        ShowRefusal();
        return;
    }
    Client::GetInstance()->SetRoleID(reply.idinroom());

    auto& global = Global::Instance();
    const auto* mode = global.RoomCfg.GetRoomCfg(reply.gametype());
    // A mode that is not in the table leaves the player in the lobby, with CurGameType unchanged.
    if (!mode) return;
    global.CurGameType = reply.gametype();
    // The tutorial goes straight to its mode's own scene; the other modes go to "InRoom" first.
    Loading::LoadScene(reply.gametype() == protoPB::GTTutorial ? mode->scenename() : "InRoom");
}

void Lobby::ShowRefusal() {
    tutorialRequested = false;
    MsgBoxManager::Instance()->ShowMsgBox(EMsgBoxType::Info, {"提示", "该房间正游戏中"});
    // A refusal does not say which request it answers, and a player who is still here may press any of them
    // again.
    for (const int room : std::exchange(pressedRooms, {})) {
        // A pressed room may have left the list since, so a missing one is passed over.
        if (const auto pressed = roomItemDic.find(room); pressed != roomItemDic.end())
            pressed->second->ButtonEnable();
    }
}

void Lobby::IntoRoomFailed(const Package& /*pkg*/) {
    engine::LogError("into room failed");
}

void Lobby::OnBuyRes(const protoPB::UnlockRoleResponse& reply) {
    if (reply.err() != protoPB::SE_NoneErr) return;

    auto& profile = Global::Instance().RoleInfo.value();
    profile.AddRoleType(reply.lockroletype());
    profile.UpdateGem(reply.curgem());
    profile.SetGold(reply.curgold());
    // The profile must be up to date by now, as Refresh() takes ownership and both balances from
    // it. While the panel is hidden the call does nothing, and the next showing catches up.
    selectRolePanel->Require<SelectRolePanel>().Refresh();
}

void Lobby::OnBindGameCenter(const protoPB::BindGameCenterRes& reply) {
    if (bindAccount->Active()) bindAccount->Require<UIBindAccount>().OnBindAccount(reply);
}

// The lobby is looked up at start, which replaces any reference that was set before.
void LobbyUIEvent::Start() {
    lobby = engine::FindComponent<Lobby>();
}

// Loads the scene directly, with no room request and no reply to wait for.
void UISingleItem::OnClick() {
    PlayUiSound(ESound::Click);
    Loading::LoadScene("Single");
}
