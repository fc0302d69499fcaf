#pragma once

#include "engine/ui/rect.h"

namespace engine::ui {

/// The root of a tree of widgets. It covers the screen. Within it, children lie over their parents and later
/// siblings over earlier ones.
class Canvas final : public Component {
public:
    explicit Canvas(int sortingOrder = 0) : sortingOrder(sortingOrder) {}

    /// Higher lies on top. Among equals, the canvas shown last does.
    int sortingOrder;

private:
    void OnShow() override;
    void OnHide() override;
};

/// Marks a scene as set up for interface input. The engine does the routing, so a second one is harmless.
class EventSystem final : public Component {};

/// Base of what is drawn, pressed or arranged on a canvas.
class Widget : public Component {
private:
    friend class Interface;

    /// Brings the objects below up to date with this widget's state, just before they are placed.
    virtual void Arrange(const Frame& /*frame*/) {}
};

/// Nothing below this object is drawn or pressed outside its rectangle.
class Clip final : public Widget {};

}  // namespace engine::ui
