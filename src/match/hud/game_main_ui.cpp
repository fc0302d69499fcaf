/*
 * Passes button clicks on to the registered callbacks, starts the match countdown and refreshes
 * the delay text every three seconds.
 */
#include "match/hud/game_main_ui.h"

#include <fmt/core.h>

#include "link/client.h"

void GameMainUI::Start() {
    RepeatTimer("SetPingTimeText", 0, 3, [this] { SetPingTimeText(); });
    GameTimer->TimerStart();
}

void GameMainUI::OnClickOpBtn() const {
    if (opCallback) opCallback();
}

void GameMainUI::OnClickOpSkill() const {
    if (skOpCallback) skOpCallback();
}

void GameMainUI::SetPingTimeText() const {
    // Without a client the text keeps its last value.
    if (const auto client = Client::GetInstance())
        pingTimeText->text = fmt::format("{}ms", client->GetNetDelay());
}
