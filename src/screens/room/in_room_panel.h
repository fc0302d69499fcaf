#pragma once

#include <map>
#include <vector>

#include "link/command_handlers.h"
#include "screens/mode_summary.h"
#include "screens/room/in_room_item.h"
#include "screens/room/select_team_color.h"

/// The waiting room: who is in it, who is ready and on which team, until the server starts the match.
class UIInRoomPanel : public engine::Component {
public:
    /// The parents of the two rows of slots.
    engine::Ref<engine::Object> topItems;
    engine::Ref<engine::Object> bottomItems;
    /// What lies beneath each slot, in the slots' order. Those beyond the mode's capacity are hidden.
    std::vector<engine::Ref<engine::Object>> seats;
    engine::Ref<engine::ui::Text> readyBtnTxt;
    engine::Ref<engine::ui::Text> readyBtnEnglish;
    engine::Ref<UISelectTeamColor> selectTeam;
    engine::Ref<ModeSummary> summary;

    /// The host's press asks for the start.
    void OnClickReady();

    void SetReadyBtnText(bool bReady);
    void RequestRoomRoles() const;
    /// A player for whom no slot is free is not shown.
    void AddRoleItem(const protoPB::RoleInfoInRoom& info);
    void ReadyUIEffect(int opRoleID, bool bReady);

private:
    void Start() override;
    void CollectSlots();
    void ShowMode();

    void NewRoleIn(const protoPB::RoleInfoInRoom& info) { AddRoleItem(info); }
    void InitRoomRoles(const protoPB::RoomRoleRes& reply);
    void OnOperate(const protoPB::OperatePackage& operation);
    void OnExitRoom(const protoPB::GameEventPackage& event);
    void UpdateRoomHost(const protoPB::ChangeRoomHost& change);
    void OnStartGame(const protoPB::StartGameData& start);
    void EnterMatch(const protoPB::StartGameData& start) const;

    /// Null when there is none.
    InRoomItem* SlotOf(int playerID) const;
    InRoomItem* FirstFreeSlot() const;

    std::vector<engine::Ref<InRoomItem>> roleItems;
    /// By player number.
    std::map<int, engine::Ref<InRoomItem>> roleDataDict;
    /// The client is never told the number of a room that it created. The server knows which one it is in.
    int roomID = 0;
    int hostRoleID = 0;
    CommandHandlers handlers;
};
