#pragma once

#include <span>
#include <vector>

#include "engine/core/service.h"
#include "engine/ui/input_router.h"

namespace engine::ui {

/// Flattens the shown canvases into the one list that both painting and pressing go by.
class Interface : public Service<Interface> {
public:
    struct Placed {
        Ref<Widget> widget;
        Frame frame;
        Box clip;
        Shading shading;
    };

    /// Arranges and places every shown widget. The engine does this at the end of each frame.
    void Refresh();
    /// From the bottom up, as of the last Refresh().
    std::span<const Placed> Widgets() const { return placed; }

    /// The topmost object that stops a press at `position`.
    Object* ObjectAt(Vec2 position) const;
    /// The topmost control that `wanted` accepts, unless a ModalMask lies above it.
    Control* Reachable(const std::function<bool(const Control&)>& wanted) const;

    InputRouter router{*this};

private:
    friend class Canvas;

    void Place(const Object& object, Placed state);

    std::vector<Ref<Canvas>> canvases;
    std::vector<Placed> placed;
};

/// The nearest control on `object` or above it, within its canvas.
Control* ControlOver(const Object* object);

}  // namespace engine::ui
