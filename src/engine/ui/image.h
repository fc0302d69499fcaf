#pragma once

#include "engine/math/color.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

/// A sprite with a border stretches over the rectangle. Any other keeps its proportions.
class Image final : public Widget {
public:
    enum class Fit { Contain, Cover };

    /// Without one, the rectangle is filled with `color`.
    Sprite sprite;
    Color color = kWhite;
    Fit fit = Fit::Contain;
    /// The share that is drawn, as a slice that ends at twelve o'clock. Not for sprites with a border.
    float fillAmount = 1;
    /// Degrees anticlockwise about the centre. Not for sprites with a border.
    float angle = 0;
    /// Whether a press stops here. It then goes to the nearest control at or above this object, if any.
    bool catchesPointer = false;
};

}  // namespace engine::ui
