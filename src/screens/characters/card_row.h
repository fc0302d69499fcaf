#pragma once

#include "engine/ui/grid_layout.h"
#include "engine/ui/rect.h"

/// Sizes the cells of the grid on `content` so that three stand side by side in its parent.
inline void SizeCardRow(const engine::Object& content) {
    const engine::Vec2 window = engine::ui::FrameOf(*content.Parent()).size;
    content.Require<engine::ui::GridLayout>().cellSize = {window.x / 3, window.y * 0.8f};
}
