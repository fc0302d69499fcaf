/*
 * Draws a stat as a bar scaled to its maximum and filled up to its minimum.
 */
#include "screens/characters/stat_bars.h"

#include "engine/core/log.h"

void UISlider::OnCreate() {
    if (Type == ESlider::Power || Type == ESlider::Count || Type == ESlider::Speed) {
        defaultValue = kReference;
    } else {
        engine::LogError("dont set slider type");
    }
}

void UISlider::SetValue(float minValue, float maxValue) {
    // On a track 200 wide with a `defaultValue` of 10, a stat of 3 to 6 gives a bar 120 wide, half
    // filled.
    maxSlider->SetLeftAndWidth(0, maxValue / defaultValue * defaultSlider->Width());
    minSlider->SetValue(maxValue > 0 ? minValue / maxValue : 0);
}

void StatBars::ShowStats(const protoPB::PawnCfgData& data) const {
    power->SetValue(data.power().min(), data.power().max());
    count->SetValue(data.dropcount().min(), data.dropcount().max());
    speed->SetValue(data.speed().min(), data.speed().max());
}
