#include "engine/runtime/display.h"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/early_poster.h"

namespace engine {
namespace {

/// Holds frames to 60 a second on any display, because several animations advance by a frame's duration
/// from a timer and would change speed with the frame rate.
class Pacer {
public:
    /// Sleeps until the next frame is due and returns the seconds since the last one began.
    float Wait() {
        const Clock::time_point last = frameStart;
        frameStart = std::max(last + kPeriod, Clock::now());
        std::this_thread::sleep_until(frameStart);
        return std::chrono::duration<float>(frameStart - last).count();
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::nanoseconds kPeriod{16'666'667};

    Clock::time_point frameStart = Clock::now() - kPeriod;
};

}  // namespace

Display::Display(const std::string& title, glm::ivec2 size, const ui::Sprite& backdrop)
    : Display(title, size, ui::EarlyPoster(backdrop, size)) {}

Display::Display(const std::string& title, glm::ivec2 size, ui::EarlyPoster backdrop)
    : window(title, size), painter(backdrop) {}

void Display::Run(Engine& engine) {
    // The first scene opens at the end of a step, and need not wait a frame after that.
    if (!window.PumpEvents(Input::Get())) return;
    engine.Step(0);

    Pacer pacer;
    Ref<Object> shown;
    for (float elapsed = pacer.Wait(); window.PumpEvents(Input::Get()); elapsed = pacer.Wait()) {
        const Ref<Object> scene = SceneRoot();
        engine.Step(elapsed);
        // A scene that has just opened is not set up until its components have started.
        if (!scene) continue;
        Show();
        if (std::exchange(shown, scene) != scene) LogInfo("showing {}", ActiveSceneName());
    }
}

bool Display::Show() {
    const bool showedCamera = std::exchange(showsCamera, Camera::Main() != nullptr);
    bool changed = showsCamera || showedCamera || window.NeedsPicture();
    LogExceptions([&] {
        // A player who is waiting for a scene minds a pause less than one who is in it.
        if (PreloadProgress() > 0) {
            painter.WarmUp();
            renderer.WarmUp();
        }
        changed = painter.Prepare() || changed;
        if (changed) Paint();
    });
    if (changed) window.Present();
    return changed;
}

void Display::Draw() {
    painter.Prepare();
    Paint();
}

void Display::Paint() {
    renderer.Draw();
    painter.Draw();
}

}  // namespace engine
