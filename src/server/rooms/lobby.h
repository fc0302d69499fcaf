#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "server/rooms/bucket.h"
#include "server/rooms/room.h"

namespace server {

/// The first number after `last` that no standing room has. Numbers are positive, as the client's are, and
/// start again from 1 after the largest. There are fewer rooms than players, so a free one is near.
int FreeRoomNumber(int last, const std::map<int, std::unique_ptr<Room>>& rooms);

/// Every room, who is in which, and the room list of those who are in none.
class Lobby {
public:
    /// The first room is numbered as if `lastRoomId` had been the last one opened.
    Lobby(const Tables& tables, Accounts& accounts, std::uint32_t seed, int lastRoomId = 0)
        : tables(tables), accounts(accounts), nextSeed(seed), lastRoomId(lastRoomId) {}

    /// Sends the room list and keeps it current. A player who leaves by the result box says no more than
    /// this, so it also leaves any room.
    void Enter(const Player& player);
    void Create(const Player& player, const protoPB::CreateRoomRequest& request);
    void Join(const Player& player, const protoPB::IntoRoomRequest& request);
    /// Leaves the room or the room list, whichever the player is in, if any.
    void Leave(const Player& player);

    // Passed on to the player's room; ignored outside one.
    void Describe(const Player& player, protoPB::EClientMsg request);
    /// `transit` tells when the client sent the operation.
    void Operate(const Player& player, const protoPB::OperatePackage& operation, const Transit& transit = {});

    /// Advances every room by kStep, then tells those who watch the list how it has changed since the last
    /// step. A room that came and went in between is not mentioned.
    void Step();

    // A room that fails, in its step or with a request, is closed with an error line, and its players'
    // links with it. A request that does not decode is the sender's fault, and its DecodeError passes on.

    /// By room number.
    const std::map<int, std::unique_ptr<Room>>& Rooms() const { return rooms; }

private:
    Room* RoomOf(const Player& player) const;
    /// What the room is told of the newcomer, unless it may not take a seat with that character. A failed
    /// database is the session's fault, not a room's.
    std::optional<protoPB::RoleInfoInRoom> Seating(const Player& player, protoPB::ERoleType character);
    bool Admit(Room& room, const Player& player, protoPB::RoleInfoInRoom info);
    /// Runs `action` on the room. False if the room failed and is gone.
    template <class Action>
    bool Guard(Room& room, Action action);
    void Close(Room& room, const std::exception& fault);
    /// Notes the room's entry for the next step's news.
    void Publish(const Room& room) { Publish(room.Listing()); }
    void Publish(const protoPB::LobbyRoom& listing) { news[listing.id()] = listing; }
    /// Sends the entries that differ from what the watchers were last told.
    void SendNews();

    const Tables& tables;
    Accounts& accounts;
    std::uint32_t nextSeed;
    int lastRoomId = 0;
    Time now{};

    std::map<int, std::unique_ptr<Room>> rooms;
    /// What the watchers have been told, and the latest entries that they have not.
    std::map<int, protoPB::LobbyRoom> listed;
    std::map<int, protoPB::LobbyRoom> news;
    /// When each host may open as many rooms again as at first.
    std::map<AccountId, Bucket> roomsOpened;
    std::map<const Player*, Room*> seated;
    std::set<const Player*> watching;
};

}  // namespace server
