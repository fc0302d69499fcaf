/*
 * Turns a duration into a fixed loss of fill per tick and gives the button back once the fill
 * reaches zero.
 */
#include "match/hud/cd_component.h"

#include <algorithm>

void CDComponent::OnCreate() {
    fillImage = Self().Require<engine::ui::Image>();
    fillImage->fillAmount = 0;
}

void CDComponent::StartCounter(float seconds) {
    if (curBtn) curBtn->interactable = false;
    fillImage->fillAmount = 1;
    // The lower bound prevents a division by zero and keeps a step at 1 or less. Three seconds
    // give 0.1 / 3, about 0.033 per step.
    speed = updateRate / std::max(seconds, updateRate);
    RepeatTimer("counter", 0, updateRate, [this] { counter(); });
}

void CDComponent::counter() {
    fillImage->fillAmount = engine::Clamp01(fillImage->fillAmount - speed);
    if (fillImage->fillAmount > 0) return;
    CancelTimer("counter");
    if (curBtn) curBtn->interactable = true;
}
