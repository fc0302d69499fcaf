/*
 * Brings a component's callbacks into step with its object's state, and passes timers and routines
 * to the world's scheduler. CatchUp compares the state that is due with the flags already
 * recorded, so a call when nothing has changed does nothing.
 */
#include "engine/core/component.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void Component::SetEnabled(bool value) {
    enabled = value;
    CatchUp();
}

void Component::CatchUp() {
    // Before Attach sets `self`, SetEnabled only stores its flag.
    if (!self) return;
    if (!created && self->Active()) {
        // Set before the callback, so that a nested CatchUp from OnCreate cannot create twice.
        created = true;
        LogExceptions([this] { OnCreate(); });
    }

    // Read only now: OnCreate may have hidden the object again.
    const bool show = enabled && self->Active();
    if (show == shown) return;
    shown = show;
    // `startQueued` is never reset here, so hiding and showing again queues no second Start.
    if (shown && !std::exchange(startQueued, true)) World::Get().scheduler.QueueStart(*this);
    LogExceptions([this] { shown ? OnShow() : OnHide(); });
}

void Component::StartTimer(std::string_view name, float delay, std::function<void()> action) {
    World::Get().scheduler.AddTimer(*this, name, delay, 0, std::move(action));
}

void Component::RepeatTimer(std::string_view name, float delay, float interval,
                            std::function<void()> action) {
    // Written as a negation so that NaN is refused too.
    if (!(interval > 0)) throw std::invalid_argument(fmt::format("timer {} needs an interval above 0", name));
    World::Get().scheduler.AddTimer(*this, name, delay, interval, std::move(action));
}

void Component::CancelTimer(std::string_view name) {
    World::Get().scheduler.CancelTimers(*this, name);
}

void Component::StartRoutine(Routine routine) {
    if (self->Active()) World::Get().scheduler.StartRoutine(*this, std::move(routine));
}

}  // namespace engine
