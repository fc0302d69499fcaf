#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "proto/protoPB.pb.h"

class Lobby;

/// One room of the lobby's list. Its object has a Button.
class RoomItem : public engine::Component {
public:
    engine::Ref<engine::ui::Text> roomNameText;
    engine::Ref<engine::ui::Text> roleCountText;
    engine::Ref<engine::ui::Image> modeImage;
    /// Shown while the room is in a match.
    engine::Ref<engine::Object> playingMark;

    /// The room's game type. Throws std::runtime_error when that has no configuration.
    static const protoPB::RoomConfig& ConfigOf(const protoPB::LobbyRoom& room);

    void Init(Lobby& owner);
    /// Throws as ConfigOf() does.
    void SetRoomItem(const protoPB::LobbyRoom& room);
    void UpdateRoomItem(const protoPB::LobbyRoom& room);

    /// Asks to join, and takes no further click until ButtonEnable().
    void IntoRoomRequestEvent();
    void ButtonEnable() { itemBtn->SetEnabled(true); }

private:
    void ShowOccupancy(const protoPB::LobbyRoom& room);

    engine::Ref<Lobby> lobby;
    engine::Ref<engine::ui::Button> itemBtn;
    protoPB::LobbyRoom roomData;
    const protoPB::RoomConfig* cfgData = nullptr;
};
