/*
 * Walks a logged-in client through the lobby and prints the centre of each control that a script
 * has to click. Controls of the form and its popup are looked up only after the press that opens
 * them.
 */
#include <algorithm>
#include <iostream>

#include <fmt/format.h>

#include "bench/client/scenarios.h"
#include "bench/client/timed_client.h"

namespace bench {
namespace {

/// So that a script can click the same places in a window of any size of the same shape.
void PrintPlace(const std::string& name, engine::Vec2 referencePixels) {
    // The reference frame is 1280 by 720 with y counted from the bottom, so y is flipped: (640,
    // 540) prints as 0.5000 0.2500.
    std::cout << fmt::format("{} {:.4f} {:.4f}\n", name, referencePixels.x / 1280,
                             1 - referencePixels.y / 720);
}

}  // namespace

void PrintLobbyPlaces() {
    TimedClient client;
    // Puts one room in the list, so that there is an entry to locate.
    client.server.Send(protoPB::ReqRoomInfos,
                       Proto<protoPB::LobbyInfo>("RoomList { ID: 1 Type: GTMelee State: RsWaitingPlayer }"));
    client.RunFrames();
    PrintPlace("first-room", TimedClient::CenterOf("RoomList/Room"));
    PrintPlace("new-room", TimedClient::CenterOf("NewRoom"));
    client.Press("NewRoom");
    PrintPlace("modes", TimedClient::CenterOf("Modes"));
    client.Press("Modes");
    const auto options = TimedClient::Texts("Modes/Popup");
    for (const auto& [name, caption] : {std::pair{"melee", "混战 Melee"}, std::pair{"team", "团战 Team"}}) {
        // The position of the caption gives the control's name: the second text belongs to
        // Option1.
        const auto option = std::find(options.begin(), options.end(), caption);
        if (option == options.end()) throw std::runtime_error(std::string("the room form offers no ") + name);
        PrintPlace(name, TimedClient::CenterOf("Option" + std::to_string(option - options.begin())));
    }
}

}  // namespace bench
