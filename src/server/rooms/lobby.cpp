#include "server/rooms/lobby.h"

#include "server/rooms/tutorial_room.h"
#include "server/rooms/versus_room.h"

namespace server {
namespace {

/// An entry takes at most 14 bytes, so this many fit in a frame.
constexpr int kRoomsPerFrame = 140;

std::unique_ptr<Room> MakeRoom(const RoomSetup& setup) {
    if (setup.mode.IsTutorial()) return std::make_unique<TutorialRoom>(setup);
    return std::make_unique<VersusRoom>(setup);
}

void Refuse(const Player& player) {
    protoPB::IntoRoomResponse refusal;
    refusal.set_errorcode(protoPB::SE_IntoRoomFailed);
    player.link.Send(protoPB::IntoRoomByID, refusal);
}

}  // namespace

void Lobby::Enter(const Player& player) {
    Leave(player);
    watching.insert(&player);

    auto next = listed.begin();
    const auto fill = [&](auto& entries) {
        while (next != listed.end() && entries.size() < kRoomsPerFrame) *entries.Add() = (next++)->second;
    };
    protoPB::LobbyInfo list;
    fill(*list.mutable_roomlist());
    player.link.Send(protoPB::ReqRoomInfos, list);
    while (next != listed.end()) {
        protoPB::UpdateRoomData more;
        fill(*more.mutable_lobbyroom());
        player.link.Send(protoPB::RoomInfoUpdate, more);
    }
}

void Lobby::Create(const Player& player, const protoPB::CreateRoomRequest& request) {
    const Mode* mode = tables.FindMode(request.roomtype());
    if (!mode) return Refuse(player);
    auto room = MakeRoom({nextRoomId, *mode, tables, accounts, nextSeed});
    if (!Admit(*room, player, request.roletype())) return Refuse(player);
    rooms[nextRoomId++] = std::move(room);
    ++nextSeed;
}

void Lobby::Join(const Player& player, const protoPB::IntoRoomRequest& request) {
    const auto room = rooms.find(request.roomid());
    if (room == rooms.end() || !Admit(*room->second, player, request.roletype())) Refuse(player);
}

bool Lobby::Admit(Room& room, const Player& player, protoPB::ERoleType character) {
    const protoPB::RoleData profile = accounts.Load(player.account);
    if (RoomOf(player) || !tables.FindPawn(character) || !Owns(profile, character)) return false;

    protoPB::RoleInfoInRoom info;
    info.set_name(profile.playername());
    info.set_roletype(character);
    info.set_rank(profile.rank());
    if (!room.Admit(player, std::move(info))) return false;
    seated[&player] = &room;
    watching.erase(&player);
    Publish(room);
    return true;
}

void Lobby::Leave(const Player& player) {
    watching.erase(&player);
    Room* room = RoomOf(player);
    if (!room) return;
    seated.erase(&player);
    room->Leave(player);
    Publish(*room);
    if (room->IsEmpty()) rooms.erase(room->Id());
}

void Lobby::Describe(const Player& player, protoPB::EClientMsg request) {
    if (Room* room = RoomOf(player)) room->Describe(player, request);
}

void Lobby::Operate(const Player& player, const protoPB::OperatePackage& operation) {
    Room* room = RoomOf(player);
    if (!room) return;
    room->Operate(player, operation);
    Publish(*room);
}

void Lobby::Step() {
    for (const auto& [id, room] : rooms) {
        room->Step();
        Publish(*room);
    }
}

Room* Lobby::RoomOf(const Player& player) const {
    const auto found = seated.find(&player);
    return found == seated.end() ? nullptr : found->second;
}

void Lobby::Publish(const Room& room) {
    const protoPB::LobbyRoom listing = room.Listing();
    if (listing.state() == protoPB::RsEmpty) {
        if (listed.erase(room.Id()) == 0) return;
    } else {
        protoPB::LobbyRoom& known = listed[room.Id()];
        if (known.state() == listing.state() && known.rolecount() == listing.rolecount()) return;
        known = listing;
    }
    protoPB::UpdateRoomData update;
    *update.add_lobbyroom() = listing;
    const Frame frame = MessageFrame(protoPB::RoomInfoUpdate, update);
    for (const Player* watcher : watching) watcher->link.Send(frame);
}

}  // namespace server
