#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "server/rooms/seat.h"
#include "server/rules/match.h"

namespace server {

/// What a room is made from. The tables and accounts outlive it.
struct RoomSetup {
    int id;
    const Mode& mode;
    const Tables& tables;
    Accounts& accounts;
    std::uint32_t seed;
};

/// Players who share one match: their seats, the match's traffic and its result.
/// How the match starts is up to each kind of room. A room lasts until its last player has left.
class Room {
public:
    explicit Room(const RoomSetup& setup) : setup(setup) {}
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;
    virtual ~Room() = default;

    int Id() const { return setup.id; }
    bool IsEmpty() const { return seats.empty(); }
    /// The room as the lobby lists it.
    protoPB::LobbyRoom Listing() const;
    /// Null until it starts.
    const Match* RunningMatch() const { return match.get(); }

    /// Seats the player and answers the join, or returns false. `info` has the name, character and rank.
    bool Admit(const Player& player, protoPB::RoleInfoInRoom info);

    // The player must have a seat here.
    void Leave(const Player& player);
    /// RoomRoles or TutorialRoomInfo: the player's scene is open, and asks what to show.
    virtual void Describe(const Player& player, protoPB::EClientMsg request) = 0;
    virtual void Operate(const Player& player, const protoPB::OperatePackage& operation,
                         const Transit& transit) = 0;

    /// Advances by kStep.
    virtual void Step() = 0;

protected:
    virtual bool TakesNewcomers() const = 0;
    /// The newcomer has its number, and is the last of `seats`.
    virtual void OnSeated(Seat& seat) = 0;
    virtual void OnHostLeft() {}

    Seat& SeatOf(const Player& player);
    void SendToAll(const Frame& frame);
    void OpenMatch();
    const Character& AddCharacter(const Seat& seat);
    /// Passes the operation to the match, and logs a refused move within the player's share of the log.
    void OperateMatch(const Seat& seat, const protoPB::OperatePackage& operation, const Transit& transit);
    /// Steps the match, and when it is over pays everyone who has a character in it.
    void StepMatch();
    void PayResult(Seat& seat);

    RoomSetup setup;
    std::vector<Seat> seats;  ///< In order of arrival; the first is the host.
    std::unique_ptr<Match> match;

private:
    protoPB::ERoomState ListedState() const;
    int FreeNumber() const;
};

}  // namespace server
