/*
 * Lists a canvas with the interface while it is shown, the latest one last.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/interface.h"

namespace engine::ui {

void Canvas::OnShow() {
    Interface::Get().canvases.emplace_back(this);
}

void Canvas::OnHide() {
    std::erase(Interface::Get().canvases, Ref<Canvas>(this));
}

}  // namespace engine::ui
