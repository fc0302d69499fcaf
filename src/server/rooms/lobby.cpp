/*
 * Moves players between the room list and the rooms, and keeps the watchers' list current. A
 * player is in `watching`, in `seated` or in neither. What a request or a step does to a room runs
 * inside Guard, which closes the room if it fails, and a change is then handed to Publish. Publish
 * compares it with `listed`, which holds what the watchers were last told, and sends the
 * difference.
 */
#include "server/rooms/lobby.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

#include "proto/decode.h"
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

// After false the room has been destroyed, so a caller must not touch its reference again. A
// DecodeError passes through and leaves the room standing.
template <class Action>
bool Lobby::Guard(Room& room, Action action) {
    try {
        action();
        return true;
    } catch (const DecodeError&) {
        throw;
    } catch (const std::exception& fault) {
        Close(room, fault);
        return false;
    }
}

void Lobby::Enter(const Player& player) {
    // Leave also takes the player off `watching`, so it has to come before the insert.
    Leave(player);
    watching.insert(&player);

    // The iterator is shared by all the frames. With 300 rooms the first message takes 140, and
    // two updates take 140 and 20. An empty list still sends the first message.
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
    auto info = Seating(player, request.roletype());
    if (!mode || !info) return Refuse(player);
    auto made = MakeRoom({nextRoomId, *mode, tables, accounts, nextSeed});
    Room& room = *(rooms[nextRoomId] = std::move(made));
    bool admitted = false;
    // No refusal is sent after a failure, since Close has already closed the player's link.
    if (!Guard(room, [&] { admitted = Admit(room, player, std::move(*info)); })) return;
    if (!admitted) {
        rooms.erase(room.Id());
        return Refuse(player);
    }
    // Reached once the room stands with its first player, so a refused or failed one leaves its
    // number and seed to the next.
    ++nextRoomId;
    ++nextSeed;
}

void Lobby::Join(const Player& player, const protoPB::IntoRoomRequest& request) {
    const auto found = rooms.find(request.roomid());
    auto info = Seating(player, request.roletype());
    if (found == rooms.end() || !info) return Refuse(player);
    Room& room = *found->second;
    bool admitted = false;
    // Three outcomes: the room failed and closed the link, it had no place and the player is told
    // so, or the player is in.
    if (Guard(room, [&] { admitted = Admit(room, player, std::move(*info)); }) && !admitted) Refuse(player);
}

std::optional<protoPB::RoleInfoInRoom> Lobby::Seating(const Player& player, protoPB::ERoleType character) {
    const protoPB::RoleData profile = accounts.Load(player.account);
    // A seated player has to leave first, which keeps each player to one room in `seated`.
    if (RoomOf(player) || !tables.FindPawn(character) || !Owns(profile, character)) return std::nullopt;
    protoPB::RoleInfoInRoom info;
    info.set_name(profile.playername());
    info.set_roletype(character);
    info.set_rank(profile.rank());
    return info;
}

bool Lobby::Admit(Room& room, const Player& player, protoPB::RoleInfoInRoom info) {
    // Seated first, so that a failing room closes this link too.
    seated[&player] = &room;
    if (!room.Admit(player, std::move(info))) {
        seated.erase(&player);
        return false;
    }
    // Done before the publishing, so the newcomer is not sent list news about the room it has just
    // entered.
    watching.erase(&player);
    Publish(room);
    return true;
}

void Lobby::Leave(const Player& player) {
    watching.erase(&player);
    Room* room = RoomOf(player);
    if (!room) return;
    // Done before the room hears of it, so that if the room fails over this departure, Close does
    // not cut the link of the player who left.
    seated.erase(&player);
    const bool stands = Guard(*room, [&] {
        room->Leave(player);
        Publish(*room);
    });
    // `stands` is asked first because a failed room is already gone. An empty room is off the list
    // by now, since its listing reads as RsEmpty.
    if (stands && room->IsEmpty()) rooms.erase(room->Id());
}

void Lobby::Describe(const Player& player, protoPB::EClientMsg request) {
    if (Room* room = RoomOf(player)) Guard(*room, [&] { room->Describe(player, request); });
}

void Lobby::Operate(const Player& player, const protoPB::OperatePackage& operation, const Transit& transit) {
    Room* room = RoomOf(player);
    if (!room) return;
    Guard(*room, [&] {
        room->Operate(player, operation, transit);
        Publish(*room);
    });
}

void Lobby::Step() {
    for (auto next = rooms.begin(); next != rooms.end();) {
        // Moves on before the room acts, because Guard may erase this room, and with it the
        // iterator that points to it.
        Room& room = *(next++)->second;
        Guard(room, [&] {
            // Nothing in a timed step comes from a request, so even a message that does not decode is the
            // room's own fault.
            try {
                room.Step();
            } catch (const DecodeError& fault) {
                throw std::runtime_error(fault.what());
            }
            Publish(room);
        });
    }
}

void Lobby::Close(Room& room, const std::exception& fault) {
    // Copied, because the room is destroyed by the last line here while the number is still in
    // use.
    const int id = room.Id();
    spdlog::error("room {} is closed: {}", id, fault.what());
    for (auto seat = seated.begin(); seat != seated.end();) {
        if (seat->second != &room) {
            ++seat;
            continue;
        }
        seat->first->link.Close("its room failed");
        // The seat must go while the room still exists. The player's own logout comes through
        // Leave later, and would follow the pointer to a destroyed room.
        seat = seated.erase(seat);
    }
    protoPB::LobbyRoom gone;
    gone.set_id(id);
    gone.set_state(protoPB::RsEmpty);
    Publish(gone);
    rooms.erase(id);
}

Room* Lobby::RoomOf(const Player& player) const {
    const auto found = seated.find(&player);
    return found == seated.end() ? nullptr : found->second;
}

void Lobby::Publish(const protoPB::LobbyRoom& listing) {
    if (listing.state() == protoPB::RsEmpty) {
        // The watchers never heard of a room that failed before it was listed, so there is nothing
        // to take back.
        if (listed.erase(listing.id()) == 0) return;
    } else {
        protoPB::LobbyRoom& known = listed[listing.id()];
        // Steps and operations come here often and mostly change neither value. Going from 2
        // players to 3 is sent; staying at 2 is not. A new entry starts at 0 players while a
        // listed room has at least one, so it counts as a change.
        if (known.state() == listing.state() && known.rolecount() == listing.rolecount()) return;
        known = listing;
    }
    protoPB::UpdateRoomData update;
    *update.add_lobbyroom() = listing;
    // Encoded once, however many watchers there are.
    const Frame frame = MessageFrame(protoPB::RoomInfoUpdate, update);
    for (const Player* watcher : watching) watcher->link.Send(frame);
}

}  // namespace server
