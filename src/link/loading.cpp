/*
 * LoadScene() leaves the target's name in a static, which outlasts the scene change, and
 * LoadNext() reads it once the "Loading" scene starts.
 */
#include "link/loading.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "services/sound_manager.h"

namespace {

/// Where the progress of a scene that is built and held back stops.
constexpr float kLoaded = 0.9f;

}  // namespace

void Loading::LoadScene(std::string nextScene) {
    NextSceneName = std::move(nextScene);
    engine::LoadScene("Loading");
}

engine::Routine Loading::LoadNext() {
    if (NextSceneName.empty()) {
        engine::LogError("loading next scene is null");
        co_return;
    }
    StopMusic();
    engine::PreloadScene(NextSceneName);

    for (;;) {
        const float progress = engine::PreloadProgress();
        // Until the scene is loaded the bar moves only while it is behind: at a progress of 0.5 it
        // halts at or just past 0.5. From kLoaded on it runs to 1 by the time elapsed.
        if (progress >= kLoaded || slider->Value() < progress) {
            slider->SetValue(slider->Value() + engine::DeltaTime());
        }
        if (slider->Value() >= 1) break;
        co_await engine::NextFrame{};
    }
    engine::ActivatePreloadedScene();
}
