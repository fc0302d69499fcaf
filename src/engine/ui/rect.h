#pragma once

#include "engine/core/object.h"
#include "engine/ui/box.h"

namespace engine::ui {

/// How a rectangle hangs in its parent's. The default fills the parent.
struct Anchoring {
    /// Fractions of the parent, from its lower left.
    Vec2 anchorMin{0};
    Vec2 anchorMax{1};
    /// From each anchor to the lower-left and the upper-right corner.
    Vec2 offsetMin{0};
    Vec2 offsetMax{0};
    /// The point that positions refer to and that scaling leaves in place, as a fraction of the rectangle.
    Vec2 pivot{0.5f};
};

/// Where an object's rectangle has ended up.
struct Frame {
    Box onScreen;
    /// Before any scaling.
    Vec2 size{0};
    /// The product of the local scales from the canvas down.
    Vec2 scale{1};
    Vec2 pivot{0.5f};
};

/// A canvas has the screen's frame, whatever is above it. An object without a Rect has its parent's.
Frame FrameOf(const Object& object);

/// Places an object of the interface, in reference pixels with y up. Of the object's own placement only the
/// local scale counts. Every answer is up to date at once, except that a grid moves its cells at the end of
/// the frame.
class Rect final : public Component, public Anchoring {
public:
    explicit Rect(const Anchoring& anchoring = {}) : Anchoring(anchoring) {}

    Vec2 Size() const { return FrameOf(Self()).size; }
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    /// Keeps the pivot in place.
    void SetSize(Vec2 size);
    /// Lays the rectangle against its parent's left edge.
    void SetLeftAndWidth(float inset, float width);

    /// The pivot, seen from the anchors.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// The pivot, seen from the parent's pivot.
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 position);
    /// The pivot, seen from the screen's lower left.
    Vec2 ScreenPosition() const { return OnScreen().At(pivot); }
    void SetScreenPosition(Vec2 position);

    Box OnScreen() const { return FrameOf(Self()).onScreen; }
    Frame Inside(const Frame& parent) const;

private:
    Frame ParentFrame() const;
    Box Corners(Vec2 parentSize) const;
    void Move(Vec2 shift);
};

/// The rectangle of the object that carries `component`. Throws when there is none.
inline Rect& RectOf(const Component& component) {
    return component.Self().Require<Rect>();
}

}  // namespace engine::ui
