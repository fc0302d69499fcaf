/*
 * Gathers players, lets the host start, then runs the match. The front of `seats` is the host
 * throughout, and whether `match` is set decides what an operation means: ready and team choices
 * before, play after. Start holds every seat, and a seat's first Move releases it. Step idles the
 * match until all are released or the loading time is used up.
 */
#include "server/rooms/versus_room.h"

#include <spdlog/spdlog.h>

#include "proto/decode.h"

namespace server {
namespace {

Frame ReadyFrame(const Seat& seat) {
    protoPB::Ready ready;
    ready.set_id(seat.info.id());
    ready.set_isready(seat.ready);
    return OperationFrame(protoPB::OpReady, seat.info.id(), ready);
}

}  // namespace

int VersusRoom::TeamCount() const {
    const int offered = setup.mode.config.maxteamcount();
    // A configured count of zero or less falls back to the mode's own.
    return offered > 0 ? offered : setup.mode.TeamCount();
}

/// The newcomer joins the smallest team, which in a melee is a colour that nobody has.
void VersusRoom::OnSeated(Seat& seat) {
    std::vector<int> sizes(TeamCount());
    for (const Seat& other : seats) {
        // The newcomer is left out, as its team is yet to be chosen. The others' teams index
        // `sizes` unchecked, so they must stay below TeamCount().
        if (&other != &seat) ++sizes[other.info.team()];
    }
    // The first minimum wins, so a tie goes to the lowest number: sizes of 2, 1 and 1 give team 1.
    seat.info.set_team(static_cast<int>(std::min_element(sizes.begin(), sizes.end()) - sizes.begin()));
    for (Seat& other : seats) {
        if (&other != &seat) other.Send(MessageFrame(protoPB::NewRoleIn, seat.info));
    }
}

void VersusRoom::OnHostLeft() {
    if (match) return;
    // The new host may have been ready as a guest. Once cleared, its flag is left out of the ready
    // states sent below.
    seats.front().ready = false;
    protoPB::ChangeRoomHost change;
    change.set_newhost(seats.front().info.id());
    SendToAll(MessageFrame(protoPB::UpdateRoomHost, change));
    // A host change resets every client's ready button.
    for (Seat& seat : seats) SendReadyStates(seat);
}

void VersusRoom::Describe(const Player& player, protoPB::EClientMsg request) {
    if (request != protoPB::RoomRoles || match) return;
    if (player.link.MayLog()) spdlog::info("room {}: player {} has arrived", Id(), SeatOf(player).info.id());
    protoPB::RoomRoleRes roles;
    roles.set_hostroleid(seats.front().info.id());
    for (const Seat& seat : seats) *roles.add_roleinfolist() = seat.info;
    player.link.Send(protoPB::RoomRoles, roles);
    SendReadyStates(SeatOf(player));
}

void VersusRoom::SendReadyStates(Seat& to) {
    for (const Seat& seat : seats) {
        if (seat.ready) to.Send(ReadyFrame(seat));
    }
}

void VersusRoom::Operate(const Player& player, const protoPB::OperatePackage& operation,
                         const Transit& transit) {
    Seat& seat = SeatOf(player);
    if (match) {
        // A client's first report, made without any input, says that its match scene is open.
        if (operation.optype() == protoPB::Move) seat.Release();
        // The Move that releases a seat is itself played. Other operations from a seat still held
        // are dropped, not kept for later.
        if (!seat.IsHeld()) OperateMatch(seat, operation, transit);
    } else if (operation.optype() == protoPB::OpReady) {
        SetReady(seat, Decode<protoPB::Ready>(operation.data()).isready());
    } else if (operation.optype() == protoPB::SelectTeam) {
        SelectTeam(seat, Decode<protoPB::OpSelectTeam>(operation.data()).team());
    }
}

void VersusRoom::SetReady(Seat& seat, bool ready) {
    // A guest's button sets its flag, while the host's tries to start the match. A host that sends
    // false changes nothing.
    if (&seat != &seats.front()) {
        if (seat.player->link.MayLog())
            spdlog::info("room {}: player {} is {}", Id(), seat.info.id(), ready ? "ready" : "not ready");
        seat.ready = ready;
        SendToAll(ReadyFrame(seat));
    } else if (ready && StartRefusal() == protoPB::SE_NoneErr) {
        Start();
    } else if (ready) {
        protoPB::StartGameData refusal;
        refusal.set_err(StartRefusal());
        seat.Send(MessageFrame(protoPB::StartGame, refusal));
    }
}

void VersusRoom::SelectTeam(Seat& seat, int team) {
    // The number comes from the client and OnSeated later uses it as an index, so it is checked
    // before it is stored. With three teams, 0 to 2 pass and 3 is ignored without an answer.
    if (!setup.mode.config.canbeteam() || team < 0 || team >= TeamCount()) return;
    seat.info.set_team(team);
    protoPB::OpSelectTeam choice;
    choice.set_team(team);
    SendToAll(OperationFrame(protoPB::SelectTeam, seat.info.id(), choice));
}

protoPB::EServerError VersusRoom::StartRefusal() const {
    const auto isReady = [](const Seat& seat) { return seat.ready; };
    // The host is skipped, since SetReady never sets its flag. There must be at least one seat. A
    // host alone passes this test, but fails the next for want of an opponent.
    if (!std::all_of(seats.begin() + 1, seats.end(), isReady)) return protoPB::SE_NotAllReady;
    const auto opposesHost = [&](const Seat& seat) { return seat.info.team() != seats.front().info.team(); };
    // One seat on another team is enough: teams 0, 0 and 1 may start, 0, 0 and 0 may not.
    return std::any_of(seats.begin(), seats.end(), opposesHost) ? protoPB::SE_NoneErr
                                                                : protoPB::SE_TeamNotEnough;
}

void VersusRoom::Start() {
    // The host's doing, as often as the players care to start and leave.
    if (seats.front().player->link.MayLog()) {
        spdlog::info("room {}: {} starts with {} players", Id(), EnumName(setup.mode.config.type()),
                     seats.size());
    }
    // The match must be open before characters are added to it.
    OpenMatch();
    protoPB::StartGameData start;
    start.set_err(protoPB::SE_NoneErr);
    start.set_gametype(setup.mode.config.type());
    start.set_gametime(setup.mode.config.gametime());
    for (const Seat& seat : seats) {
        auto& place = *start.add_roleinfo();
        place.set_roleid(seat.info.id());
        place.set_gid(AddCharacter(seat).home);
    }
    SendToAll(MessageFrame(protoPB::StartGame, start));
    // Seats are held only after the start frame, because Seat::Send would queue that frame on a
    // held seat, and it is the client's Move from the match scene that releases it.
    for (Seat& seat : seats) seat.Hold();
}

void VersusRoom::Step() {
    if (!match) return;
    const bool someoneLoads = std::any_of(seats.begin(), seats.end(), std::mem_fn(&Seat::IsHeld));
    // Only steps on which someone loads are counted. Past the limit the match runs on, while a
    // seat still held goes on queueing its frames.
    if (someoneLoads && loadingFor < kLoadingLimit) {
        loadingFor += kStep;
        match->Idle();
    } else {
        StepMatch();
    }
}

}  // namespace server
