/*
 * Measures the client while a scripted server keeps a crowded match moving, in a cycle of 60 steps
 * called a volley. The constructor swaps in the map, enters the match and gives the players their
 * speed; Play then sends the moves and bombs of each step. Walk and Bombard go by the step's place
 * in its volley, so one run of Play follows on from another only at a whole volley.
 * MeasureBusyMatch spends one volley on warming up, and prints nothing until RequireBusy has
 * confirmed the load.
 */
#include <array>
#include <cmath>

#include "bench/client/scenarios.h"
#include "bench/client/timed_client.h"
#include "bench/figures.h"
#include "match/characters/role.h"
#include "match/grid/tiled_map_manager.h"
#include "match/scene/game_scene.h"

namespace bench {
namespace {

// Has to equal the length of each string in kRows, since ReplaceMap repeats the pattern with x %
// kWidth.
constexpr int kWidth = 15;
/// As large as the online maps, and fuller. Walls shield the crates from the bombs, marked 'o', so it stays
/// full.
constexpr std::array<std::string_view, 13> kRows{
    "xxxxxxxxxxxxxxx",  //
    "x#xx#xx#xx#xx#x",  //
    ".o..o..o..o..o.",  //
    "x#xx#xx#xx#xx#x",  //
    ".o..o..o..o..o.",  //
    "x#xx#xx#xx#xx#x",  //
    "...............",  //
    "x#xx#xx#xx#xx#x",  //
    ".o..o..o..o..o.",  //
    "x#xx#xx#xx#xx#x",  //
    ".o..o..o..o..o.",  //
    "x#xx#xx#xx#xx#x",  //
    "xxxxxxxxxxxxxxx",
};
// The one row of kRows that is open from end to end. Each bomb has a '#' above and below it, which
// keeps its fire out of this row.
constexpr int kLane = 6;
/// Each player walks right from here for half a second, and back.
constexpr std::array<int, TimedClient::kPlayerCount> kStartColumns{6, 0, 2, 4, 8, 10, 11, 12};

constexpr int kFramesPerVolley = 60;
constexpr int kFramesPerReport = 6;
constexpr int kFrameOfFiercestFire = 12;
constexpr float kSpeed = 3;

class BusyMatch {
public:
    explicit BusyMatch(const BusyMatchOptions& options) : width(kWidth * options.copies) {
        // Comes before EnterMatch, which loads the scene, and also collects the cells that Bombard
        // needs.
        ReplaceMap(options);
        std::vector<int> starts;
        starts.reserve(kStartColumns.size());
        // Cells are numbered row by row over the whole map, so the number depends on the copies:
        // player 1 starts on 6 * 15 + 6 = 96 with one copy, and on 6 * 30 + 6 = 186 with two.
        for (const int column : kStartColumns) starts.push_back(kLane * width + column);
        client.EnterMatch(options.scene, starts);
        const auto buff = Proto<protoPB::PickBombBuffPropRes>(
            fmt::format("Success: true Propertys {{ Speed: {} Power: 2 MaxDrop: 3 }}", kSpeed));
        for (int player = 1; player <= TimedClient::kPlayerCount; ++player) {
            client.server.SendOperation(player, protoPB::PickUpBuff, buff);
        }
    }

    void Play(int frameCount) {
        for (int frame = 0; frame < frameCount; ++frame) {
            client.server.SendTogether([&] {
                Walk(frame % kFramesPerVolley);
                Bombard(frame % kFramesPerVolley);
            });
            // Takes what the client has sent and drops it, as no step here reads it.
            client.server.TakeArrived();
        }
    }

    /// For the moment when the players are half way out, and the fire is up.
    void RequireBusy() const {
        client.RequireNoErrors();
        const GameScene& scene = *engine::FindComponent<GameScene>();
        for (int player = 1; player <= TimedClient::kPlayerCount; ++player) {
            // The measured run ends on step 11 of a volley. Player 6 has then reported last on
            // step 6, at 6 / 60 * 3 = 0.3 cells, so even the oldest report lies beyond this limit.
            const float walked = scene.GetRole(player)->Self().Position().x - StartOf(player);
            if (walked < 0.25f) throw std::runtime_error(fmt::format("player {} is not walking", player));
        }
        if (!TimedClient::IsShown("Blast")) throw std::runtime_error("nothing is burning");
    }

    TimedClient client;

private:
    static float StartOf(int player) { return static_cast<float>(kStartColumns.at(player - 1)) + 0.5f; }

    void ReplaceMap(const BusyMatchOptions& options) {
        std::vector<std::string> rows(kRows.size() * options.copies);
        for (std::size_t y = 0; y < rows.size(); ++y) {
            for (int x = 0; x < width; ++x) {
                const char mark = kRows[y % kRows.size()][x % kWidth];
                // The map gets an open cell for an 'o'. Only the marks of the first copy are kept,
                // so there are 20 bombs however large the map is.
                rows[y] += mark == 'o' ? '.' : mark;
                if (mark == 'o' && y < kRows.size() && x < kWidth)
                    bombs.push_back(static_cast<int>(y) * width + x);
            }
        }
        TimedClient::ReplaceMap(options.scene, rows);
    }

    /// The server passes on everybody's reports, the local player's own included.
    void Walk(int frame) {
        constexpr int kTurn = kFramesPerVolley / 2;
        const bool outward = frame < kTurn;
        // The keys change only on steps 0 and 30 and stay held in between.
        if (frame % kTurn == 0) {
            TimedClient::PushKey(SDL_SCANCODE_RIGHT, outward);
            TimedClient::PushKey(SDL_SCANCODE_LEFT, !outward);
        }
        // In cells, rising until the turn and falling after it: 0.6 on step 12, 1.5 on step 30 and
        // 0.75 on step 45.
        const float away = static_cast<float>(kTurn - std::abs(frame - kTurn)) * EngineRig::kFrame * kSpeed;
        for (int player = 1; player <= TimedClient::kPlayerCount; ++player) {
            // All players report a turn at once. Otherwise each reports on every sixth step, and
            // they are staggered: player 1 on 5, 11 and 17, player 2 on 4, 10 and 16.
            if (frame % kTurn != 0 && (frame + player) % kFramesPerReport != 0) continue;
            protoPB::OpMove move;
            move.set_direction(static_cast<int>(outward ? EDirection::Right : EDirection::Left));
            move.set_speed(kSpeed);
            move.set_x(StartOf(player) + away);
            move.set_y(kLane + 0.5f);
            client.server.SendOperation(player, protoPB::Move, move);
        }
    }

    /// The bombs of the next volley are laid while the last one burns. The local player lays them all,
    /// because any other would be pulled out of the lane to where its bomb is.
    void Bombard(int frame) {
        // The exchange returns the old value, so the first volley starts without a blast, as no
        // bomb lies yet. Steps 1 to 20 lay one bomb each, and step 0 of the next volley sets them
        // all off.
        if (frame == 0 && std::exchange(armed, true)) {
            protoPB::GEBombExplosion blast;
            blast.mutable_bombs()->Add(bombs.begin(), bombs.end());
            client.server.SendEvent(protoPB::Evt_BombExplosion, blast);
        } else if (frame > 0 && frame <= std::ssize(bombs)) {
            protoPB::OpDropBomb drop;
            drop.set_gid(bombs[frame - 1]);
            client.server.SendOperation(TimedClient::kLocalPlayer, protoPB::DropBomb, drop);
        }
    }

    int width;
    std::vector<int> bombs;
    bool armed = false;
};

}  // namespace

void MeasureBusyMatch(const BusyMatchOptions& options) {
    BusyMatch match(options);
    // A whole volley, so that the next run, which counts from 0 again, starts with the blast of
    // the bombs laid here.
    match.Play(kFramesPerVolley);
    match.client.frames.clear();
    const double workBefore = CpuMilliseconds();
    match.Play(options.seconds * kFramesPerVolley + kFrameOfFiercestFire);
    // This counts the whole process, and so includes the work of building and sending the server's
    // messages.
    const double work = (CpuMilliseconds() - workBefore) / static_cast<double>(match.client.frames.size());
    match.RequireBusy();

    const auto column = [&](auto figure) {
        std::vector<double> samples;
        for (const TimedClient::Frame& frame : match.client.frames) samples.push_back(figure(frame));
        return samples;
    };
    const std::vector<double> whole = column([](const auto& frame) { return frame.whole; });
    PrintFigure("frame", Median(whole));
    PrintFigure("slow frame", Percentile(whole, 0.99));
    PrintFigure("all but drawing", Median(column([](const auto& frame) { return frame.allButDrawing; })));
    // A share of 1 gives the largest sample, as Percentile caps the rank at the last one.
    PrintFigure("draw calls", Percentile(column([](const auto& frame) { return frame.drawn.drawCalls; }), 1));
    PrintFigure("triangles", Median(column([](const auto& frame) { return frame.drawn.triangles; })));
    PrintFigure("lines", Median(column([](const auto& frame) { return frame.drawn.lines; })));
    PrintFigure("processor time per frame", work);
    // Read before the screenshot is taken, so that its memory does not count.
    PrintFigure("memory", PeakMemory());
    if (!options.screenshot.empty()) match.client.SaveScreenshot(options.screenshot);
}

}  // namespace bench
