#pragma once

#include "engine/ui/control.h"

namespace engine::ui {

/// Moves its content by drag and wheel, glides on after a flick, and stops at the content's ends.
class ScrollView : public Control {
public:
    enum class Axis { Horizontal, Vertical };

    /// Its parent is the window onto it, and carries the Clip.
    Ref<Rect> content;
    Axis axis = Axis::Vertical;
    /// Optional. Spans the share of its parent that is in view, and is hidden while all of it is.
    Ref<Rect> thumb;

protected:
    void OnPointerDown(const Pointer& pointer) override;
    void OnBeginDrag(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    bool OnWheel(float notches) override;

    /// Every movement of the content goes through here.
    virtual void MoveContent(Vec2 shift);

private:
    void LateUpdate() override;
    void Arrange(const Frame& frame) override;

    int AxisIndex() const { return axis == Axis::Horizontal ? 0 : 1; }
    /// Moves the content along the axis as far as its ends allow, and returns how far that was.
    float Scroll(float distance);

    /// Along the axis: where the dragging pointer last was, how far it went in this frame, and pixels a
    /// second.
    float dragPosition = 0;
    float dragged = 0;
    float velocity = 0;
};

}  // namespace engine::ui
