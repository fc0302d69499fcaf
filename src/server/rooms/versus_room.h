#pragma once

#include "server/rooms/room.h"

namespace server {

/// A room of players against players: they gather in the waiting room until the host starts the match.
class VersusRoom : public Room {
public:
    using Room::Room;

    void Describe(const Player& player, protoPB::EClientMsg request) override;
    void Operate(const Player& player, const protoPB::OperatePackage& operation,
                 const Transit& transit) override;
    void Step() override;

private:
    bool TakesNewcomers() const override { return !match; }
    void OnSeated(Seat& seat) override;
    void OnHostLeft() override;

    int TeamCount() const;
    void SetReady(Seat& seat, bool ready);
    void SelectTeam(Seat& seat, int team);
    void SendReadyStates(Seat& to);
    protoPB::EServerError StartRefusal() const;
    void Start();

    Time loadingFor{};
};

}  // namespace server
