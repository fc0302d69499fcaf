#pragma once

#include <string>

#include "engine/ui/slider.h"

/// The scene between two others. It fills its bar while the next one is built, which takes at least a second.
class Loading : public engine::Component {
public:
    static inline std::string NextSceneName = "GameScene";

    /// Changes to `nextScene` by way of "Loading".
    static void LoadScene(std::string nextScene);

    engine::Ref<engine::ui::Slider> slider;

private:
    void Start() override { StartRoutine(LoadNext()); }
    engine::Routine LoadNext();
};
