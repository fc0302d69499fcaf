#pragma once

#include "engine/ui/control.h"

namespace engine::ui {

/// Clicks when a pointer is let go over it, or when one of its keys goes down. Switched off with
/// SetEnabled(false), it looks as usual and does not click.
class Button : public Control {
public:
    Listeners onClick;

    Shading whenHovered{.brightness = 1.1f};
    Shading whenPressed{.brightness = 0.88f, .shift = {0, -3}};
    Shading whenNotInteractable{.brightness = 0.72f, .saturation = 0.15f};

protected:
    void OnClick() override { onClick.Invoke(); }
    void OnKey(const KeyEvent& event) override;
    bool TakesDrags() const override { return false; }
    Shading CurrentShading() const override;

private:
    bool keyHeld = false;
};

}  // namespace engine::ui
