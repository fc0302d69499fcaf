/*
 * Works out rectangles by walking up the parents to a canvas or the root, caching nothing, so a
 * change shows in the next query. The position setters turn their target into new offsets and all
 * end in SetAnchoredPosition, whose checks thus cover them.
 */
#include "engine/ui/rect.h"

#include "engine/core/screen.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {

constexpr float kFarthest = 1e6f;

Frame ScreenFrame() {
    return {.onScreen = {Vec2(0), ScreenSize()}, .size = ScreenSize()};
}

}  // namespace

Frame FrameOf(const Object& object) {
    if (!object.Parent() || object.Get<Canvas>()) return ScreenFrame();
    const Frame parent = FrameOf(*object.Parent());
    const Rect* rect = object.Get<Rect>();
    return rect ? rect->Inside(parent) : parent;
}

Frame Rect::ParentFrame() const {
    return Self().Parent() ? FrameOf(*Self().Parent()) : ScreenFrame();
}

Box Rect::Corners(Vec2 parentSize) const {
    return {anchorMin * parentSize + offsetMin, anchorMax * parentSize + offsetMax};
}

Frame Rect::Inside(const Frame& parent) const {
    const Box corners = Corners(parent.size);
    const Vec2 scale = parent.scale * Vec2(Self().Local().scale);
    const Vec2 extent = corners.Size() * scale;
    // The pivot is placed in the parent's scale, then the scaled extent is laid around it. With
    // parent scale 2, corners 50 to 150, local scale 0.5 and pivot 0.5, the pivot lands at 200 and
    // the box spans 150 to 250 from the parent's edge.
    const Vec2 min = parent.onScreen.min + corners.At(pivot) * parent.scale - extent * pivot;
    return {{min, min + extent}, corners.Size(), scale, pivot};
}

void Rect::Move(Vec2 shift) {
    SetAnchoredPosition(AnchoredPosition() + shift);
}

void Rect::SetSize(Vec2 size) {
    const Vec2 growth = size - Size();
    // With pivot 0.25, a growth of 40 moves the lower offset by -10 and the upper by 30.
    offsetMin -= growth * pivot;
    offsetMax += growth * (1.0f - pivot);
}

void Rect::SetLeftAndWidth(float inset, float width) {
    // With both anchors on one edge, the width no longer follows the parent's.
    anchorMin.x = anchorMax.x = 0;
    offsetMin.x = inset;
    offsetMax.x = inset + width;
}

Vec2 Rect::AnchoredPosition() const {
    return Box{offsetMin, offsetMax}.At(pivot);
}

void Rect::SetAnchoredPosition(Vec2 position) {
    // The offsets also hold the size, which a position that is not a number, or is huge, would wipe out.
    if (!IsFinite(Vec3(position, 0))) return;
    position = glm::clamp(position, -kFarthest, kFarthest);
    const Vec2 span = offsetMax - offsetMin;
    offsetMin = position - span * pivot;
    offsetMax = offsetMin + span;
}

Vec2 Rect::LocalPosition() const {
    const Frame parent = ParentFrame();
    return Corners(parent.size).At(pivot) - parent.size * parent.pivot;
}

void Rect::SetLocalPosition(Vec2 position) {
    // The anchors stay put, so the same shift applies to the anchored position.
    Move(position - LocalPosition());
}

void Rect::SetScreenPosition(Vec2 position) {
    // Offsets are in the parent's units: under scale 2, 30 units on screen are a shift of 15.
    Move((position - ScreenPosition()) / ParentFrame().scale);
}

}  // namespace engine::ui
