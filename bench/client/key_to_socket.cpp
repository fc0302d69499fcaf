/*
 * Counts how many frames pass between a key event and the matching operation's arrival at the
 * scripted server. FramesToSocket clears old traffic, pushes the key and polls HasArrived after
 * each frame. The measurements share one client and its held keys, so their order matters.
 */
#include <thread>

#include "bench/client/scenarios.h"
#include "bench/client/timed_client.h"
#include "bench/figures.h"

namespace bench {
namespace {

constexpr int kMostFrames = 10;

bool HasArrived(ScriptedServer& server, protoPB::EOpType type) {
    // TakeArrived empties the queue, so whatever else came in this frame is gone after the check.
    return std::ranges::any_of(server.TakeArrived(), [type](const ScriptedServer::Frame& frame) {
        return frame.command == protoPB::ReqOperate &&
               Decode<protoPB::OperatePackage>(frame.body).optype() == type;
    });
}

/// The first frame after the event counts as 1. Each lasts its sixtieth of a second, as it does in play.
int FramesToSocket(TimedClient& client, SDL_Scancode key, bool down, protoPB::EOpType type) {
    client.RunFrames(3);
    // Drops what earlier keys caused, or a late Move could be taken for the answer to this one.
    client.server.TakeCommands();
    TimedClient::PushKey(key, down);
    for (int frame = 1; frame <= kMostFrames; ++frame) {
        const auto end = Clock::now() + std::chrono::duration<float>(EngineRig::kFrame);
        client.RunFrames();
        std::this_thread::sleep_until(end);
        if (HasArrived(client.server, type)) return frame;
    }
    throw std::runtime_error(EnumName(type) + " never came");
}

}  // namespace

void MeasureKeyToSocket() {
    TimedClient client;
    client.EnterMatch("Melee", {80, 0, 14, 180, 194, 7, 187, 1});
    PrintFigure("walk", FramesToSocket(client, SDL_SCANCODE_RIGHT, true, protoPB::Move));
    PrintFigure("turn", FramesToSocket(client, SDL_SCANCODE_LEFT, true, protoPB::Move));
    // Leaves only the left key held, so that its release in the next measurement stops the walk.
    // Any Move that this causes is dropped there first.
    TimedClient::PushKey(SDL_SCANCODE_RIGHT, false);
    PrintFigure("stop", FramesToSocket(client, SDL_SCANCODE_LEFT, false, protoPB::Move));
    PrintFigure("bomb", FramesToSocket(client, SDL_SCANCODE_SPACE, true, protoPB::DropBomb));
    PrintFigure("skill", FramesToSocket(client, SDL_SCANCODE_Q, true, protoPB::OpSkill));
    client.RequireNoErrors();
}

}  // namespace bench
