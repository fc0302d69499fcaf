#pragma once

#include "engine/ui/canvas.h"

namespace engine::ui {

/// A bar that shows a share. The player cannot move it.
class Slider final : public Widget {
public:
    /// Covers that share of its parent, from the left.
    Ref<Rect> fill;

    float Value() const { return value; }
    /// Limited to 0..1.
    void SetValue(float share) { value = Clamp01(share); }

private:
    void Arrange(const Frame& /*frame*/) override {
        if (fill) fill->anchorMax.x = value;
    }

    float value = 0;
};

}  // namespace engine::ui
