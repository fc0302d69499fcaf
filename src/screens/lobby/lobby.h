#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/template.h"
#include "engine/ui/scroll_view.h"
#include "link/command_handlers.h"

class RoomItem;

/// Where a player lands after login and after every match: the list of rooms, and the way to every panel.
class Lobby : public engine::Component {
public:
    engine::Ref<engine::ui::ScrollView> roomScroll;
    engine::Template roomItemPrefab;
    /// Shown while no room is listed.
    engine::Ref<engine::Object> emptyHint;
    engine::Ref<engine::Object> mallObj;
    engine::Ref<engine::Object> roleInfoPanel;
    engine::Ref<engine::Object> createRoomPanel;
    engine::Ref<engine::Object> selectRolePanel;
    engine::Ref<engine::Object> bindAccount;

    void OnClickShowRoleSelectPanel() { Open(*selectRolePanel); }
    void OnClickShowCreateRoomPanel() { Open(*createRoomPanel); }
    void OnClickShowBindAccount() { Open(*bindAccount); }
    void OnClickShowRoleInfoPanel() { Open(*roleInfoPanel); }
    void OnClickShowMall() { Open(*mallObj); }
    /// The short way into the one mode that needs no second player.
    void OnClickTutorial();

    /// A server holds no more rooms than players, and it takes at most 4,096 of those. A list that would grow
    /// past that comes from a server at fault, and the rooms beyond it are left out until others go.
    static constexpr std::size_t kMostRooms = 4096;

    void RequestIntoRoom(int roomID);
    void HideAllRight();
    void SetDefalutRole() {}
    void RefreshRoleInfoPanel() {}
    static void IntoRoomFailed(const Package& pkg);

private:
    void Start() override;
    void LateUpdate() override { ListAnnouncedRooms(); }
    static void Open(engine::Object& panel);
    void SizeRoomGrid();

    void SetRoomInfoPanel(const protoPB::LobbyInfo& info);
    void UpdateRoomInfo(const protoPB::UpdateRoomData& update);
    void ShowRoom(const protoPB::LobbyRoom& room);
    void LeaveOut(const protoPB::LobbyRoom& room);
    void ListAnnouncedRooms();
    void CreateRoomItem(const protoPB::LobbyRoom& room);

    /// Answers a create as well as a join.
    void IntoRoomSuccess(const protoPB::IntoRoomResponse& reply);
    void ShowRefusal();
    void OnBuyRes(const protoPB::UnlockRoleResponse& reply);
    void OnBindGameCenter(const protoPB::BindGameCenterRes& reply);

    /// A room that has come in this frame, and the last update to it. Its item is made as the frame ends, so
    /// a server that lists and drops rooms as fast as it can costs the lobby no items for them.
    struct Announced {
        std::uint64_t order;
        protoPB::LobbyRoom room;
        std::optional<protoPB::LobbyRoom> update;
    };

    /// By room number.
    std::map<int, engine::Ref<RoomItem>> roomItemDic;
    /// By room number; none of them has an item.
    std::map<int, Announced> announced;
    std::uint64_t announcements = 0;
    /// Whether the log has said that rooms were left out. It says so once, not once for each room.
    bool leftOutLogged = false;
    /// The room that was last asked for; no reply clears it.
    int currentPressRoomID = -1;
    /// The rooms whose items a press has switched off since the last refusal.
    std::set<int> pressedRooms;
    bool tutorialRequested = false;
    engine::Ref<engine::ui::Rect> contentTrans;
    std::vector<engine::Ref<engine::Object>> rightPanelList;
    CommandHandlers handlers;
};

/// Lets the scene's own controls reach its lobby.
class LobbyUIEvent : public engine::Component {
public:
    engine::Ref<Lobby> lobby;

private:
    void Start() override;
};

/// The button that leads to the offline practice scene.
class UISingleItem : public engine::Component {
public:
    void OnClick();
};
