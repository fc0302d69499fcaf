/*
 * Refresh() walks the canvases in sorting order and Place() goes down each tree, parents before
 * children, appending the shown widgets to `placed`. Later entries therefore lie on top, and
 * ObjectAt() and Reachable() search from the back. Both answer from the last Refresh(), so they
 * check again that a widget still exists and is shown.
 */
#include "engine/ui/interface.h"

#include <algorithm>

#include "engine/ui/image.h"

namespace engine::ui {
namespace {

// An image goes by its own flag and a control always stops a press; other widgets, such as text,
// let it through.
bool StopsPresses(const Widget& widget) {
    const auto* image = dynamic_cast<const Image*>(&widget);
    return image ? image->catchesPointer : dynamic_cast<const Control*>(&widget) != nullptr;
}

}  // namespace

void Interface::Refresh() {
    std::erase(canvases, nullptr);
    auto sorted = canvases;
    // Stable, so canvases of equal order keep their places from one frame to the next.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->sortingOrder < b->sortingOrder; });

    placed.clear();
    for (const auto& canvas : sorted) {
        const Frame screen = FrameOf(canvas->Self());
        Place(canvas->Self(), {.frame = screen, .clip = screen.onScreen});
    }
}

// `state` is a copy: a clip or shading set here reaches this object and its descendants, but not
// its siblings.
void Interface::Place(const Object& object, Placed state) {
    const Frame parent = state.frame;
    // A canvas keeps the frame that Refresh() passed in.
    const Rect* rect = object.Get<Canvas>() ? nullptr : object.Get<Rect>();
    if (rect) state.frame = rect->Inside(parent);

    // An index rather than an iterator, as `placed` may reallocate while it grows.
    const std::size_t first = placed.size();
    for (const auto& component : object.Components()) {
        auto* widget = dynamic_cast<Widget*>(component.get());
        if (!widget || !widget->Shown()) continue;
        // Runs before the children are placed, so the rectangles it gives them count in this pass.
        widget->Arrange(state.frame);
        if (const auto* control = dynamic_cast<Control*>(widget)) state.shading = control->CurrentShading();
        if (dynamic_cast<Clip*>(widget)) state.clip = state.clip.Within(state.frame.onScreen);
        placed.push_back({.widget = widget});
    }

    // Only now is the state final: a grid may have resized its object, and a button shades its own image.
    if (rect) state.frame = rect->Inside(parent);
    for (Placed& entry : std::span(placed).subspan(first)) {
        entry = {entry.widget, state.frame, state.clip, state.shading};
    }

    for (const auto& child : object.Children()) {
        // A nested canvas is left out here, because Refresh() starts a walk of its own for each
        // entry in `canvases`.
        if (child->Active() && !child->Get<Canvas>()) Place(*child, state);
    }
}

Object* Interface::ObjectAt(Vec2 position) const {
    const auto hit = std::find_if(placed.rbegin(), placed.rend(), [&](const Placed& entry) {
        // Parts cut off by a Clip cannot be pressed.
        return entry.frame.onScreen.Within(entry.clip).Contains(position) && entry.widget &&
               entry.widget->Shown() && StopsPresses(*entry.widget);
    });
    return hit == placed.rend() ? nullptr : &hit->widget->Self();
}

Control* Interface::Reachable(const std::function<bool(const Control&)>& wanted) const {
    for (auto entry = placed.rbegin(); entry != placed.rend(); ++entry) {
        auto* control = dynamic_cast<Control*>(entry->widget.Get());
        if (!control || !control->Shown()) continue;
        // Asked before the mask check, so a ModalMask can itself be the answer.
        if (wanted(*control)) return control;
        if (dynamic_cast<ModalMask*>(control)) break;
    }
    return nullptr;
}

Control* ControlOver(const Object* object) {
    // The canvas object itself is still looked at before the climb ends.
    for (; object; object = object->Get<Canvas>() ? nullptr : object->Parent()) {
        if (auto* control = object->Get<Control>()) return control;
    }
    return nullptr;
}

}  // namespace engine::ui
