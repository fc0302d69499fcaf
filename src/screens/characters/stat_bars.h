#pragma once

#include "engine/ui/slider.h"
#include "proto/protoPB.pb.h"

/// One stat of a character: where it starts, within how far pickups can raise it.
class UISlider : public engine::Component {
public:
    enum class ESlider { Power, Count, Speed };

    /// Fills a share of `maxSlider`.
    engine::Ref<engine::ui::Slider> minSlider;
    /// The whole track, which stands for `defaultValue`.
    engine::Ref<engine::ui::Rect> defaultSlider;
    engine::Ref<engine::ui::Rect> maxSlider;
    ESlider Type = ESlider::Power;
    float defaultValue = kReference;

    void SetValue(float minValue, float maxValue);

private:
    static constexpr float kReference = 10;

    void OnCreate() override;
};

/// The three bars of a card or of the player panel.
struct StatBars {
    engine::Ref<UISlider> power;
    engine::Ref<UISlider> count;
    engine::Ref<UISlider> speed;

    void ShowStats(const protoPB::PawnCfgData& data) const;
};
