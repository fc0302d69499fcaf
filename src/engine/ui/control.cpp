#include "engine/ui/control.h"

#include "engine/core/log.h"

namespace engine::ui {

void Listeners::Invoke() const {
    // A copy, because an action may change the list.
    for (const auto& action : std::vector(actions)) LogExceptions(action);
}

}  // namespace engine::ui
