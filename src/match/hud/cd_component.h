#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"

/// The shade that empties over a button while it cools down. Its object carries the shade's Image.
class CDComponent : public engine::Component {
public:
    void SetButton(engine::ui::Button& button) { curBtn = button; }
    /// The button is unusable for about `seconds`.
    void StartCounter(float seconds);

private:
    /// Seconds between two steps of the shade.
    static constexpr float updateRate = 0.1f;

    void OnCreate() override;
    void counter();

    engine::Ref<engine::ui::Image> fillImage;
    engine::Ref<engine::ui::Button> curBtn;
    /// The fill that each step takes away.
    float speed = 0;
};
