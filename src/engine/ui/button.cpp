#include "engine/ui/button.h"

namespace engine::ui {

void Button::OnKey(const KeyEvent& event) {
    // A repeat is of a key that went down elsewhere: holding Enter must not answer the next box too.
    keyHeld = event.down && !event.repeat;
    if (keyHeld) OnClick();
}

Shading Button::CurrentShading() const {
    if (!interactable) return whenNotInteractable;
    if (Pressed() || keyHeld) return whenPressed;
    return Hovered() ? whenHovered : Shading{};
}

}  // namespace engine::ui
