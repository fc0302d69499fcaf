/*
 * Declares the router and the state it keeps between frames: presses by pointer, held keys, hover
 * and text focus. The controls are held through Ref and checked before use, since they may vanish
 * while an entry still names them.
 */
#pragma once

#include <map>

#include "engine/ui/control.h"

namespace engine::ui {

class InputField;
// Only declared, because interface.h includes this header.
class Interface;

/// Hands the player's events to the controls that they are meant for.
class InputRouter {
public:
    explicit InputRouter(Interface& interface) : interface(interface) {}

    void Dispatch(Input& input);

    /// The text field that takes the typing, if any.
    InputField* Focus() const;
    void SetFocus(InputField* field);

private:
    struct Press {
        Ref<Control> control;
        Pointer pointer;
        bool dragging = false;
    };

    void Handle(const PointerEvent& event);
    void Handle(const KeyEvent& event);
    void Handle(const WheelEvent& event);
    void Handle(const TextEvent& event);
    void Handle(const CompositionEvent& event);
    void Handle(const FocusLostEvent& event);

    Control* ControlAt(Vec2 position) const;
    void BeginPress(int id, Control* control, Vec2 position);
    void MovePress(int id, Vec2 position);
    void EndPress(int id, bool mayClick);
    void ReleaseKey(Key key);
    void DropUnreachable();
    void UpdateHover();

    Interface& interface;
    // By pointer id. The control of each entry carries the same id in its `holder`.
    std::map<int, Press> presses;
    std::map<Key, Ref<Control>> heldKeys;
    // Empty until the mouse is first heard of, and again after the window loses the focus.
    std::optional<Vec2> mouse;
    Ref<Control> hovered;
    Ref<Control> focus;
};

}  // namespace engine::ui
