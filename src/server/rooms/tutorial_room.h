#pragma once

#include "server/rooms/room.h"
#include "server/sparring/sparring.h"

namespace server {

/// A room without a waiting room: players drop into a running match against sparring characters.
class TutorialRoom : public Room {
public:
    explicit TutorialRoom(const RoomSetup& setup);

    void Describe(const Player& player, protoPB::EClientMsg request) override;
    void Operate(const Player& player, const protoPB::OperatePackage& operation,
                 const Transit& transit) override;
    void Step() override;

private:
    bool TakesNewcomers() const override { return !match->State().decided; }
    void OnSeated(Seat& seat) override;

    std::unique_ptr<Sparring> sparring;
};

}  // namespace server
