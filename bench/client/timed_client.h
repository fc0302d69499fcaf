#pragma once

#include <string>
#include <vector>

#include <SDL_scancode.h>

#include "content/ui/widgets.h"
#include "engine/render/draw_stats.h"
#include "engine/runtime/display.h"
#include "support/game_test.h"

namespace bench {

/// The whole client, logged in to a scripted server. Every frame is drawn in a real window, unpaced, and
/// timed.
class TimedClient : public GameTest {
public:
    /// The player at the keyboard. The others follow, and between them they are every character.
    static constexpr int kLocalPlayer = 1;
    static constexpr int kPlayerCount = 8;

    /// Times are in milliseconds.
    struct Frame {
        /// Until the rasteriser has finished and the picture is presented.
        double whole;
        double allButDrawing;
        engine::DrawStats drawn;
    };

    TimedClient();

    /// Starts a match by way of the loading screen, with a player on each of `cells`. Afterwards `frames`
    /// holds those that have shown the match.
    void EnterMatch(const std::string& scene, const std::vector<int>& cells);
    static int PlayerOfType(protoPB::ERoleType type);

    /// Puts a key event into the window's queue, and runs no frame.
    static void PushKey(SDL_Scancode key, bool down);

    void RunFrame(float seconds) override;
    /// Of the last frame.
    void SaveScreenshot(const std::string& file);
    /// Throws if the client has logged an error: it may then have skipped the work that was to be timed.
    void RequireNoErrors() const;

    using GameTest::AwaitScene;
    using GameTest::server;
    std::vector<Frame> frames;

private:
    void TestBody() override {}

    engine::Display display{"Tilebang", {1280, 720}, content::BackdropSprite()};
};

}  // namespace bench
