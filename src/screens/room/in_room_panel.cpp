/*
 * Runs the waiting room from the server's messages: Start() gathers the slots and asks for the
 * roster, and the reply fills them. roleItems holds the slots in order, while roleDataDict maps a
 * player's number to the slot in use. A slot is free when its object is inactive, so hiding it and
 * erasing its entry belong together. A click on the ready button only sends a request; the label
 * and badges change when the server's message arrives. A successful start packs the slots' data
 * into a match and loads its scene.
 */
#include "screens/room/in_room_panel.h"

#include <utility>

#include "data/global.h"
#include "data/lookup.h"
#include "engine/core/log.h"
#include "link/client.h"
#include "link/loading.h"
#include "link/send.h"
#include "services/msg_box_manager.h"
#include "services/sound_manager.h"

namespace {

struct ButtonLabel {
    const char* chinese;
    const char* english;
};

constexpr ButtonLabel kStart{"开 始", "Start"};
constexpr ButtonLabel kReady{"准 备", "Ready"};
constexpr ButtonLabel kCancelReady{"取消准备", "Not ready"};

bool IsLocal(int playerID) {
    return Client::GetInstance()->IsLocalRole(playerID);
}

}  // namespace

void UIInRoomPanel::Start() {
    // The handlers are registered before RequestRoomRoles() sends, so that the reply finds one.
    handlers.On(protoPB::NewRoleIn, this, &UIInRoomPanel::NewRoleIn);
    handlers.On(protoPB::RoomRoles, this, &UIInRoomPanel::InitRoomRoles);
    handlers.On(protoPB::ReqOperate, this, &UIInRoomPanel::OnOperate);
    handlers.On(protoPB::StartGame, this, &UIInRoomPanel::OnStartGame);
    handlers.On(protoPB::GameEvent, this, &UIInRoomPanel::OnExitRoom);
    handlers.On(protoPB::UpdateRoomHost, this, &UIInRoomPanel::UpdateRoomHost);

    CollectSlots();
    SetReadyBtnText(false);
    RequestRoomRoles();
    ShowMode();
}

void UIInRoomPanel::CollectSlots() {
    for (const auto& row : {topItems, bottomItems}) {
        for (const auto& slot : row->Children()) {
            // Hidden means free to FirstFreeSlot(). Players fill the slots in this order, top row
            // first, and seats must follow the same order.
            roleItems.emplace_back(slot->Require<InRoomItem>())->Disable();
        }
    }
}

void UIInRoomPanel::ShowMode() {
    const auto& global = Global::Instance();
    const auto* mode = global.RoomCfg.GetRoomCfg(global.CurGameType);
    selectTeam->Self().SetActive(mode && mode->canbeteam());
    if (!mode) return;

    if (mode->canbeteam()) selectTeam->Init(mode->maxteamcount());
    summary->Show(*mode);
    // With a capacity of 4, seats 0 to 3 show and the rest are hidden.
    for (int i = 0; i < std::ssize(seats); ++i) seats[i]->SetActive(i < mode->maxrolecount());
}

void UIInRoomPanel::RequestRoomRoles() const {
    protoPB::ReqRoomRoles request;
    request.set_roomid(roomID);
    SendCommand(protoPB::RoomRoles, request);
}

void UIInRoomPanel::InitRoomRoles(const protoPB::RoomRoleRes& reply) {
    // Set before the loop, because AddRoleItem() compares each player with it to choose the badge.
    hostRoleID = reply.hostroleid();
    for (const auto& info : reply.roleinfolist()) {
        AddRoleItem(info);
        if (selectTeam->Shown() && IsLocal(info.id())) selectTeam->SetValue(info.team());
    }
    // Repeated now that the host is known, since the label depends on it.
    SetReadyBtnText(false);
}

void UIInRoomPanel::AddRoleItem(const protoPB::RoleInfoInRoom& info) {
    // A player who is already listed keeps the same slot, so a repeated message redraws it instead
    // of taking a second one.
    InRoomItem* slot = SlotOf(info.id());
    if (!slot) slot = FirstFreeSlot();
    if (!slot) return;
    slot->Init(info, hostRoleID);
    roleDataDict[info.id()] = slot;
}

InRoomItem* UIInRoomPanel::SlotOf(int playerID) const {
    return EntryOrEmpty(roleDataDict, playerID).Get();
}

InRoomItem* UIInRoomPanel::FirstFreeSlot() const {
    for (const auto& slot : roleItems) {
        if (!slot->Self().ActiveSelf()) return slot.Get();
    }
    return nullptr;
}

void UIInRoomPanel::SetReadyBtnText(bool bReady) {
    const ButtonLabel& label = IsLocal(hostRoleID) ? kStart : bReady ? kCancelReady : kReady;
    readyBtnTxt->text = label.chinese;
    readyBtnEnglish->text = label.english;
}

void UIInRoomPanel::OnClickReady() {
    PlayUiSound(ESound::Click);
    protoPB::Ready ready;
    ready.set_id(Client::GetInstance()->LocalRoleID());
    // The label doubles as the ready state: only the cancel label sends false, while both the
    // ready label and the host's start label send true. The Chinese texts must therefore stay
    // distinct.
    ready.set_isready(readyBtnTxt->text != kCancelReady.chinese);
    SendOperation(protoPB::OpReady, ready);
}

void UIInRoomPanel::OnOperate(const protoPB::OperatePackage& operation) {
    if (operation.optype() == protoPB::OpReady) {
        ReadyUIEffect(operation.oprole(), Decode<protoPB::Ready>(operation.data()).isready());
    } else if (auto* slot = SlotOf(operation.oprole()); slot && operation.optype() == protoPB::SelectTeam) {
        // This also updates the slot's copy of the data, which EnterMatch() later hands to the
        // match.
        slot->SetTeamColor(Decode<protoPB::OpSelectTeam>(operation.data()).team());
    }
}

void UIInRoomPanel::ReadyUIEffect(int opRoleID, bool bReady) {
    // The button follows the message even when the local player has no slot.
    if (IsLocal(opRoleID)) SetReadyBtnText(bReady);

    auto* slot = SlotOf(opRoleID);
    if (!slot) return;
    if (bReady) {
        slot->ReadyUI();
    } else {
        slot->CancelReadyUI();
    }
}

void UIInRoomPanel::OnExitRoom(const protoPB::GameEventPackage& event) {
    if (event.eventtype() != protoPB::Evt_RoleExitRoom) return;

    // Despite its name, the field holds the number of the player who left.
    const int playerID = Decode<protoPB::GEExitRoom>(event.data()).roomid();
    // The slot is looked up before the entry goes, as the map is the way from number to slot.
    // Hiding it frees it for the next player.
    if (auto* slot = SlotOf(playerID)) slot->Disable();
    roleDataDict.erase(playerID);
}

void UIInRoomPanel::UpdateRoomHost(const protoPB::ChangeRoomHost& change) {
    auto* slot = SlotOf(change.newhost());
    if (!slot) return;
    hostRoleID = change.newhost();
    // Has to follow the change of hostRoleID: if the host passes from player 3 to local player 5,
    // the label turns to the start text here.
    SetReadyBtnText(false);
    slot->BeHost();
}

void UIInRoomPanel::OnStartGame(const protoPB::StartGameData& start) {
    if (start.err() == protoPB::SE_NoneErr) {
        EnterMatch(start);
    } else if (start.err() == protoPB::SE_NotAllReady) {
        MsgBoxManager::Instance()->ShowRedMsg("请等待所有玩家准备");
    } else if (start.err() == protoPB::SE_TeamNotEnough) {
        MsgBoxManager::Instance()->ShowRedMsg("玩家队伍数量不足");
    }
}

void UIInRoomPanel::EnterMatch(const protoPB::StartGameData& start) const {
    std::vector<protoPB::RoleInfoInRoom> players;
    players.reserve(roleDataDict.size());
    // The map yields the players by ascending number, not in the order of their slots.
    for (const auto& [id, slot] : roleDataDict) players.push_back(slot->RoleInfo);

    InGameData match(start, players);
    // Nothing global has changed yet, so an unknown game type leaves the player in the waiting
    // room.
    if (!match.RoomCfg) {
        engine::LogError("cannot start a match of the unknown game type {}", EnumName(start.gametype()));
        return;
    }
    // Copied out before the move below, after which match is no longer to be read.
    const std::string scene = match.RoomCfg->scenename();
    Global::Instance().GameData = std::move(match);
    Loading::LoadScene(scene);
}
