#include "bench/client/scenarios.h"
#include "bench/client/timed_client.h"
#include "data/global.h"
#include "link/loading.h"

namespace bench {

void PictureScene(const std::string& scene, const std::string& file) {
    TimedClient client;
    if (const protoPB::RoomConfig* room = Global::Instance().RoomCfg.GetRoomCfg(scene)) {
        // The teams take their starting cells in turn, and share them if there are too few.
        std::vector<int> cells;
        for (int round = 0; std::ssize(cells) < TimedClient::kPlayerCount * 2; ++round) {
            const auto before = cells.size();
            for (const protoPB::InitPos& team : room->roleinitpos()) {
                if (round < team.gids_size()) cells.push_back(team.gids(round));
            }
            if (cells.size() == before) break;
        }
        if (cells.empty()) throw std::runtime_error(scene + " has no starting cells");
        std::vector<int> starts;
        for (int player = 0; player < TimedClient::kPlayerCount; ++player)
            starts.push_back(cells[player % cells.size()]);
        client.EnterMatch(scene, starts);
        client.RunSeconds(1);
        client.RequireNoErrors();
    } else {
        // What such a scene logs is left to its own tests: this is only a picture.
        Loading::LoadScene(scene);
        client.AwaitScene(scene);
        client.RunSeconds(1);
    }
    client.SaveScreenshot(file);
}

}  // namespace bench
