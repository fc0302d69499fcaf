/*
 * Runs a match that is open from construction on. A new seat starts held; its first room info
 * request adds the character, drops the queued frames and sends a snapshot in their place.
 */
#include "server/rooms/tutorial_room.h"

#include "server/rules/snapshot.h"

namespace server {

TutorialRoom::TutorialRoom(const RoomSetup& setup) : Room(setup) {
    OpenMatch();
    // Sparring is given the match itself, so the match has to be open first.
    sparring = std::make_unique<Sparring>(*match, setup.tables, setup.seed);
}

void TutorialRoom::OnSeated(Seat& seat) {
    seat.info.set_team(kTutorialTeam);
    seat.Hold();
}

void TutorialRoom::Describe(const Player& player, protoPB::EClientMsg request) {
    Seat& seat = SeatOf(player);
    // A repeated request finds the seat no longer held, so it adds no second character.
    if (request != protoPB::TutorialRoomInfo || !seat.IsHeld()) return;
    AddCharacter(seat);
    // The snapshot shows where everything that was held has led.
    seat.Discard();
    for (const Frame& frame : Snapshot(match->State())) seat.Send(frame);
    if (match->IsOver()) PayResult(seat);
}

void TutorialRoom::Operate(const Player& player, const protoPB::OperatePackage& operation,
                           const Transit& transit) {
    OperateMatch(SeatOf(player), operation, transit);
}

void TutorialRoom::Step() {
    // This is also true of a room without seats, which therefore idles.
    if (std::all_of(seats.begin(), seats.end(), std::mem_fn(&Seat::IsHeld))) return match->Idle();
    StepMatch();
    sparring->Step();
}

}  // namespace server
