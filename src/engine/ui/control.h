#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

/// Actions that run in the order in which they were added. One that throws is logged, and the rest still run.
class Listeners {
public:
    void Add(std::function<void()> action) { actions.push_back(std::move(action)); }

    /// Calls a method of a component for as long as that component exists.
    template <class T, class Method>
    void Add(T& component, Method method) {
        Add([target = Ref<T>(component), method] {
            if (target) std::invoke(method, *target);
        });
    }

    void Clear() { actions.clear(); }
    void Invoke() const;

private:
    std::vector<std::function<void()>> actions;
};

/// In reference pixels on the screen.
struct Pointer {
    Vec2 position;
    Vec2 pressPosition;
};

/// Changes how a control and everything below it is drawn, down to the next control.
struct Shading {
    float brightness = 1;
    float saturation = 1;
    Vec2 shift{0};
};

/// Base of what the player works: its rectangle takes presses, from one pointer at a time.
class Control : public Widget {
public:
    /// One that is not interactable is still drawn and still stops presses and keys, but does not react.
    bool interactable = true;
    /// A key goes to the topmost shown control that lists it, unless a ModalMask lies above.
    std::vector<Key> keys;

    bool Pressed() const { return holder.has_value(); }
    bool Hovered() const { return hovered; }

protected:
    virtual void OnPointerDown(const Pointer& /*pointer*/) {}
    /// Before the first OnDrag of a press.
    virtual void OnBeginDrag(const Pointer& /*pointer*/) {}
    virtual void OnDrag(const Pointer& /*pointer*/) {}
    /// Ends every press, also one that is broken off.
    virtual void OnPointerUp(const Pointer& /*pointer*/) {}
    /// After OnPointerUp, when the pointer was let go over this control.
    virtual void OnClick() {}
    /// Every key that went down here comes up here, at the latest when the control is covered or hidden.
    virtual void OnKey(const KeyEvent& /*event*/) {}
    /// Returns false to leave the turn to the control above.
    virtual bool OnWheel(float /*notches*/) { return false; }
    /// If not, a press that starts to move is handed to the nearest control above that does.
    virtual bool TakesDrags() const { return true; }
    virtual Shading CurrentShading() const { return {}; }

    static constexpr int kKeyboard = -2;
    /// The pointer that is pressing this control.
    std::optional<int> holder;

private:
    friend class InputRouter;
    friend class Interface;

    bool hovered = false;
};

/// Stops presses on its rectangle, and every key, from reaching the controls beneath.
class ModalMask : public Control {};

}  // namespace engine::ui
