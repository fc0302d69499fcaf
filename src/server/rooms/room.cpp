/*
 * Runs the seats and the match that the kinds of room share. Admit gives a newcomer a number and a
 * seat, then hands over to OnSeated; a derived room decides when to call OpenMatch, AddCharacter
 * and StepMatch. Frames from the match go to every seat. When the match ends, StepMatch pays the
 * players through the accounts, and from then on the listing reads as empty even while players are
 * seated.
 */
#include "server/rooms/room.h"

#include <spdlog/spdlog.h>

namespace server {

protoPB::LobbyRoom Room::Listing() const {
    protoPB::LobbyRoom listing;
    listing.set_id(setup.id);
    listing.set_rolecount(static_cast<int>(seats.size()));
    listing.set_type(setup.mode.config.type());
    listing.set_state(ListedState());
    return listing;
}

protoPB::ERoomState Room::ListedState() const {
    if (seats.empty() || (match && match->IsOver())) return protoPB::RsEmpty;
    if (!TakesNewcomers()) return protoPB::RSInGaming;
    // With a maximum of 4, three seats still wait for players and the fourth makes the room full.
    return std::ssize(seats) < setup.mode.config.maxrolecount() ? protoPB::RsWaitingPlayer : protoPB::RsFull;
}

bool Room::Admit(const Player& player, protoPB::RoleInfoInRoom info) {
    // A room without players lists as RsEmpty, so the first one, who opens it, is let in without
    // this check.
    if (!seats.empty() && ListedState() != protoPB::RsWaitingPlayer) return false;
    info.set_id(FreeNumber());

    // Sent before OnSeated, so the client knows its own number before anything that follows from
    // taking the seat.
    protoPB::IntoRoomResponse welcome;
    welcome.set_errorcode(protoPB::SE_NoneErr);
    welcome.set_idinroom(info.id());
    welcome.set_gametype(setup.mode.config.type());
    player.link.Send(protoPB::IntoRoomByID, welcome);
    OnSeated(seats.emplace_back(player, std::move(info)));
    return true;
}

/// From 1, since the client ignores a result for player 0.
int Room::FreeNumber() const {
    // Takes the lowest gap: with 1 and 3 seated, the next is 2. A number therefore says nothing
    // about the order of arrival, which is the order of `seats`.
    int number = 1;
    const auto hasNumber = [&](const Seat& seat) { return seat.info.id() == number; };
    while (std::any_of(seats.begin(), seats.end(), hasNumber)) ++number;
    return number;
}

void Room::Leave(const Player& player) {
    // Number and host are read while the seat exists. SeatOf does not check its search, so a
    // player without a seat must not get this far.
    const int number = SeatOf(player).info.id();
    const bool wasHost = seats.front().player == &player;
    std::erase_if(seats, [&](const Seat& seat) { return seat.player == &player; });
    if (match) match->Remove(number);

    protoPB::GEExitRoom departure;
    departure.set_roomid(number);
    // The seat is already gone, so those who stay are told and the one who left is not. The next
    // in line is now first, and so the host.
    SendToAll(EventFrame(protoPB::Evt_RoleExitRoom, departure));
    if (wasHost && !seats.empty()) OnHostLeft();
}

Seat& Room::SeatOf(const Player& player) {
    return *std::find_if(seats.begin(), seats.end(),
                         [&](const Seat& seat) { return seat.player == &player; });
}

void Room::SendToAll(const Frame& frame) {
    for (Seat& seat : seats) seat.Send(frame);
}

void Room::OpenMatch() {
    // The match looks up `seats` each time it sends, so later arrivals are included. It is
    // declared after them and so destroyed first.
    match = std::make_unique<Match>(setup.mode, setup.seed, [this](const Frame& frame) { SendToAll(frame); });
}

const Character& Room::AddCharacter(const Seat& seat) {
    // The lobby seats nobody whose character is missing from the tables, so the pawn is there to
    // dereference.
    return match->Add(seat.info, *setup.tables.FindPawn(seat.info.roletype()));
}

void Room::OperateMatch(const Seat& seat, const protoPB::OperatePackage& operation, const Transit& transit) {
    const auto refusal = match->Operate(seat.info.id(), operation.optype(), operation.data(), transit);
    // A host counts these to see whether honest players are held back, so the wording stays.
    if (refusal && seat.player->link.MayLog())
        spdlog::warn("room {}: player {} move refused, {}", setup.id, seat.info.id(), *refusal);
}

void Room::StepMatch() {
    const bool wasOver = match->IsOver();
    match->Step();
    // Goes on in the one step in which the match ends; later steps would otherwise pay again.
    if (wasOver || !match->IsOver()) return;
    if (seats.empty() || seats.front().player->link.MayLog())
        spdlog::info("room {}: the match is over", setup.id);
    for (Seat& seat : seats) {
        // Whoever is seated without a character in the match gets no result.
        if (match->State().characters.contains(seat.info.id())) PayResult(seat);
    }
}

void Room::PayResult(Seat& seat) {
    // Caught for each player, so one failed payment does not keep the others from theirs or bring
    // down the room.
    try {
        const Reward reward = match->RewardOf(seat.info.team());
        // Credited before the totals are loaded, so that they include this reward.
        setup.accounts.Credit(seat.player->account, {.gold = reward.gold, .rank = reward.rank});
        const protoPB::RoleData totals = setup.accounts.Load(seat.player->account);

        protoPB::GameResult result;
        result.set_roleid(seat.info.id());
        result.set_wingold(reward.gold);
        result.set_winrank(reward.rank);
        result.set_curgold(totals.gold());
        result.set_currank(totals.rank());
        seat.Send(EventFrame(protoPB::Evt_GameOver, result));
    } catch (const DatabaseError& error) {
        // A result would show totals that were not kept, and without one the player would wait for ever.
        spdlog::error("room {}: {}", setup.id, error.what());
        seat.player->link.Close("its result could not be saved");
    }
}

}  // namespace server
