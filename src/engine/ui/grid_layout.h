#pragma once

#include "engine/ui/canvas.h"

namespace engine::ui {

/// Puts the active children that have a Rect into equal cells, from the upper left.
class GridLayout final : public Widget {
public:
    enum class Flow {
        /// As many columns as fit, centred as a block; further rows go below.
        Rows,
        /// A single row, centred in height.
        OneRow
    };

    Vec2 cellSize{100};
    Vec2 spacing{0};
    /// Kept free before the first and after the last row, or cell of a single row.
    float padding = 0;
    Flow flow = Flow::Rows;
    /// Makes this rectangle as high as its rows, or as wide as its single row: for a scroll view's content.
    bool fitToCells = false;

private:
    void Arrange(const Frame& frame) override;
};

}  // namespace engine::ui
