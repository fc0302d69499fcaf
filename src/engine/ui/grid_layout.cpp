/*
 * Arrange() gives the active children's rectangles their cells, row after row, by rewriting
 * anchors and offsets. Interface::Place() calls it before it visits the children and then reads
 * this object's rectangle anew, so both changes count in the same pass.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void GridLayout::Arrange(const Frame& frame) {
    std::vector<Rect*> cells;
    for (const auto& child : Self().Children()) {
        if (Rect* rect = child->Get<Rect>(); rect && child->ActiveSelf()) cells.push_back(rect);
    }

    const bool oneRow = flow == Flow::OneRow;
    // At least 1, since the width is divided by it. The last column needs no gap after it, so a
    // width of 320 with cells of 100 and gaps of 10 holds 330 / 110 = 3.
    const Vec2 pitch = glm::max(cellSize + spacing, 1.0f);
    // The slack lets cells of exactly a third of the width make three columns.
    const float fitting = std::floor((frame.size.x + spacing.x) / pitch.x + 0.001f);
    const float columns = std::max(1.0f, oneRow ? static_cast<float>(cells.size()) : fitting);
    const float rows = std::ceil(static_cast<float>(cells.size()) / columns);
    const Vec2 block = Vec2(columns, rows) * pitch - spacing;
    const Vec2 centred = (frame.size - block) * 0.5f;
    const Vec2 start = oneRow ? Vec2(padding, centred.y) : Vec2(centred.x, padding);

    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto index = static_cast<float>(i);
        const Vec2 corner = start + Vec2(std::fmod(index, columns), std::floor(index / columns)) * pitch;
        Rect& cell = *cells[i];
        cell.anchorMin = cell.anchorMax = {0, 1};
        // Offsets go from the upper left with y up: a cell that starts 110 down and is 100 high
        // spans -210 to -110.
        cell.offsetMin = {corner.x, -corner.y - cellSize.y};
        cell.offsetMax = cell.offsetMin + cellSize;
    }

    if (Rect* own = Self().Get<Rect>(); own && fitToCells) {
        // With no cells the block's height is minus the spacing, which must not eat into the
        // padding.
        const Vec2 padded = glm::max(block, 0.0f) + 2 * padding;
        own->SetSize(oneRow ? Vec2(padded.x, frame.size.y) : Vec2(frame.size.x, padded.y));
    }
}

}  // namespace engine::ui
