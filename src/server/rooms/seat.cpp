/*
 * Passes frames to the player's link, or queues them in order while the seat is held, until
 * Release sends them or Discard drops them.
 */
#include "server/rooms/seat.h"

namespace server {

void Seat::Send(const Frame& frame) {
    if (!holding) {
        player->link.Send(frame);
    } else if (heldBytes > kMaxBacklog) {
        player->link.Close("never finished loading");
    } else {
        // The size is tested before a frame is added, so the last one kept may exceed the limit.
        held.push_back(frame);
        heldBytes += frame.body.size();
    }
}

void Seat::Release() {
    for (const Frame& frame : held) player->link.Send(frame);
    Discard();
}

void Seat::Discard() {
    holding = false;
    held.clear();
    heldBytes = 0;
}

}  // namespace server
