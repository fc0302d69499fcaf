/*
 * Shows one room in the lobby's list. SetRoomItem() draws it in full and keeps the game type's
 * configuration, which UpdateRoomItem() needs for the capacity, so it has to come first. Init()
 * precedes both, since it finds the button.
 */
#include "screens/lobby/room_item.h"

#include <stdexcept>

#include <fmt/format.h>

#include "data/global.h"
#include "proto/decode.h"
#include "screens/lobby/lobby.h"
#include "screens/mode_summary.h"
#include "services/sound_manager.h"

void RoomItem::Init(Lobby& owner) {
    lobby = owner;
    itemBtn = Self().Require<engine::ui::Button>();
}

const protoPB::RoomConfig& RoomItem::ConfigOf(const protoPB::LobbyRoom& room) {
    const auto* config = Global::Instance().RoomCfg.GetRoomCfg(room.type());
    if (!config) {
        throw std::runtime_error(
            fmt::format("room {} has the unknown game type {}", room.id(), EnumName(room.type())));
    }
    return *config;
}

void RoomItem::SetRoomItem(const protoPB::LobbyRoom& room) {
    // Looked up before anything changes, so an unknown type throws with the item as it was.
    cfgData = &ConfigOf(room);
    roomData = room;
    roomNameText->text = fmt::format("{} {}", cfgData->showname(), room.id());
    modeImage->sprite = ModePicture(cfgData->scenename());
    ShowOccupancy(room);
    // With a capacity of 4, a room of 3 can be clicked and a room of 4 can't.
    itemBtn->interactable = room.rolecount() < cfgData->maxrolecount();
}

void RoomItem::UpdateRoomItem(const protoPB::LobbyRoom& room) {
    roomData.set_rolecount(room.rolecount());
    ShowOccupancy(room);
    itemBtn->interactable = room.state() == protoPB::RsWaitingPlayer;
}

void RoomItem::ShowOccupancy(const protoPB::LobbyRoom& room) {
    roleCountText->text = fmt::format("{} / {}", room.rolecount(), cfgData->maxrolecount());
    playingMark->SetActive(room.state() == protoPB::RSInGaming);
}

void RoomItem::IntoRoomRequestEvent() {
    PlayUiSound(ESound::Click);
    lobby->RequestIntoRoom(roomData.id());
    // Updates write interactable and not this switch, which ButtonEnable() turns back on.
    itemBtn->SetEnabled(false);
}
