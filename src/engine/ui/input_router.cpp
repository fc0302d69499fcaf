/*
 * Turns one batch of input events into calls on controls. A pointer's press belongs to one control
 * from down to up, unless a drag hands it to a control above; a key's release goes to the control
 * that got its down. Handlers may hide, destroy or open things, so the code refreshes the
 * interface before it looks up a target, and takes entries out of its maps or copies them before
 * it calls out.
 */
#include "engine/ui/input_router.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/interface.h"

namespace engine::ui {
namespace {

/// A press that moves less than this many reference pixels is still a click.
constexpr float kDragThreshold = 12;

bool Heeds(const Control* control) {
    return control && control->Shown() && control->interactable;
}

// Stops at the canvas, as ControlOver() does; starting from the parent would otherwise step past
// it.
Control* ControlAbove(const Control& control) {
    return control.Self().Get<Canvas>() ? nullptr : ControlOver(control.Self().Parent());
}

/// Handlers may change a map while its keys are being gone through.
template <class Map>
std::vector<typename Map::key_type> KeysOf(const Map& map) {
    std::vector<typename Map::key_type> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

}  // namespace

void InputRouter::Dispatch(Input& input) {
    // What the last frame covered or hid lets go first. A field focused since then has yet to be placed.
    if (focus) interface.Refresh();
    LogExceptions([&] { DropUnreachable(); });
    for (const InputEvent& event : input.Events()) {
        LogExceptions([&] { std::visit([this](const auto& each) { Handle(each); }, event); });
    }
    UpdateHover();
    // Asked after the events, since they may have moved the focus.
    input.textCaret = Focus() ? std::optional(Focus()->CaretOnScreen()) : std::nullopt;
}

// A field that is disabled while focused gets no typing, but `focus` still holds it, so it takes
// typing again once enabled. The cast holds because SetFocus() is the only place that sets
// `focus`.
InputField* InputRouter::Focus() const {
    return Heeds(focus.Get()) ? static_cast<InputField*>(focus.Get()) : nullptr;
}

void InputRouter::SetFocus(InputField* field) {
    // The field that loses the focus must not go on showing a half-composed text.
    if (focus && focus.Get() != field) static_cast<InputField&>(*focus).Compose("");
    focus = field;
}

Control* InputRouter::ControlAt(Vec2 position) const {
    return ControlOver(interface.ObjectAt(position));
}

void InputRouter::Handle(const PointerEvent& event) {
    if (event.pointer == kMousePointer) mouse = event.position;
    if (event.phase == PointerEvent::Phase::Down) {
        // A second down without an up ends the earlier press, without a click.
        EndPress(event.pointer, false);
        // An earlier event of this frame may have opened or closed something.
        interface.Refresh();
        Control* control = ControlAt(event.position);
        // Before BeginPress(), because a pressed field takes the focus in its OnPointerDown().
        if (control != focus.Get()) SetFocus(nullptr);
        BeginPress(event.pointer, control, event.position);
        return;
    }
    // An up moves the press too, so that the last stretch of a drag arrives and the click is
    // judged at the final position.
    MovePress(event.pointer, event.position);
    if (event.phase == PointerEvent::Phase::Up) {
        interface.Refresh();
        EndPress(event.pointer, true);
    }
}

void InputRouter::BeginPress(int id, Control* control, Vec2 position) {
    // A control serves one pointer at a time; a second finger on it starts no press.
    if (!control || control->holder) return;
    const Pointer pointer{position, position};
    presses[id] = {control, pointer};
    control->holder = id;
    // A disabled control still holds the press, so nothing beneath it gets the press instead.
    if (Heeds(control)) control->OnPointerDown(pointer);
}

void InputRouter::MovePress(int id, Vec2 position) {
    const auto found = presses.find(id);
    if (found == presses.end() || !found->second.control) return;
    Press& press = found->second;
    if (press.pointer.position == position) return;
    press.pointer.position = position;
    // Copies, because the handlers called below may end this press and so remove its entry.
    const Pointer pointer = press.pointer;
    const Ref<Control> control = press.control;

    if (!control->TakesDrags()) {
        // Up to here the press can still become a click. Farther out it passes to the nearest
        // control above that takes drags; without one it stays where it is.
        if (glm::distance(position, pointer.pressPosition) < kDragThreshold) return;
        Control* heir = ControlAbove(*control);
        while (heir && !heir->TakesDrags()) heir = ControlAbove(*heir);
        if (!heir) return;
        // The old press must end first, as both use the same id. The heir then starts at the
        // original press position and gets the whole distance at once, so the threshold costs the
        // drag nothing.
        EndPress(id, false);
        BeginPress(id, heir, pointer.pressPosition);
        MovePress(id, position);
        return;
    }

    if (!Heeds(control.Get())) return;
    if (!std::exchange(press.dragging, true))
        control->OnBeginDrag({pointer.pressPosition, pointer.pressPosition});
    // OnBeginDrag() may have destroyed the control.
    if (control) control->OnDrag(pointer);
}

void InputRouter::EndPress(int id, bool mayClick) {
    // Taken out before any handler runs, so that a nested call for the same pointer finds nothing
    // to end.
    const auto ended = presses.extract(id);
    if (!ended || !ended.mapped().control) return;
    const Press& press = ended.mapped();
    press.control->holder.reset();
    press.control->OnPointerUp(press.pointer);
    // Read again after OnPointerUp(), which may have destroyed the control. A click also needs the
    // pointer to be over the same control still.
    Control* control = press.control.Get();
    if (mayClick && Heeds(control) && ControlAt(press.pointer.position) == control) control->OnClick();
}

void InputRouter::Handle(const KeyEvent& event) {
    if (!event.down) {
        // Goes out even when a field has the focus, or a control that got the down would stay
        // held.
        ReleaseKey(event.key);
        return;
    }
    if (InputField* field = Focus()) {
        // While an input method composes, every key is its own.
        if (!field->composition.empty()) return;
        if (event.key != Key::Enter && event.key != Key::Escape) {
            field->Edit(event.key);
            return;
        }
    }
    // Repeats of a held key are dropped. A fresh down for it means that its up never came, so that
    // is made up for first.
    if (heldKeys.contains(event.key)) {
        if (event.repeat) return;
        ReleaseKey(event.key);
    }

    interface.Refresh();
    Control* control = interface.Reachable(
        [&](const Control& each) { return std::ranges::find(each.keys, event.key) != each.keys.end(); });
    // A disabled control that has this key still keeps it from those beneath.
    if (!Heeds(control)) return;
    heldKeys[event.key] = control;
    control->OnKey(event);
}

void InputRouter::ReleaseKey(Key key) {
    const auto held = heldKeys.extract(key);
    if (held && held.mapped()) held.mapped()->OnKey({key, false});
}

void InputRouter::Handle(const WheelEvent& event) {
    // Climbs from the control under the pointer until one reports that it used the wheel; disabled
    // ones are passed over.
    Control* control = ControlAt(event.position);
    while (control && !(Heeds(control) && control->OnWheel(event.notches))) control = ControlAbove(*control);
}

void InputRouter::Handle(const TextEvent& event) {
    if (InputField* field = Focus()) field->Insert(event.text);
}

void InputRouter::Handle(const CompositionEvent& event) {
    if (InputField* field = Focus()) field->Compose(event.text);
}

void InputRouter::Handle(const FocusLostEvent& /*event*/) {
    mouse.reset();
    // The ups may never reach this window, so everything held is let go now, without clicks. The
    // text focus stays.
    for (const int id : KeysOf(presses)) EndPress(id, false);
    for (const Key key : KeysOf(heldKeys)) ReleaseKey(key);
}

void InputRouter::DropUnreachable() {
    const auto reachable = [&](const Ref<Control>& control) {
        return interface.Reachable([&](const Control& each) { return &each == control.Get(); }) != nullptr;
    };
    for (const Key key : KeysOf(heldKeys)) {
        // If a handler has already removed the entry, operator[] makes an empty one, which counts
        // as unreachable and is taken out again here.
        if (!reachable(heldKeys[key])) ReleaseKey(key);
    }
    for (const int id : KeysOf(presses)) {
        if (!reachable(presses[id].control)) EndPress(id, false);
    }
    if (focus && !reachable(focus)) SetFocus(nullptr);
}

void InputRouter::UpdateHover() {
    // The old control is cleared first, since it may also be the new one. Disabled controls are
    // marked as well.
    if (hovered) hovered->hovered = false;
    hovered = mouse ? ControlAt(*mouse) : nullptr;
    if (hovered) hovered->hovered = true;
}

}  // namespace engine::ui
