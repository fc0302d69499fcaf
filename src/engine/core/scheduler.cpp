#include "engine/core/scheduler.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

void Scheduler::AddTimer(Component& owner, std::string_view name, float delay, float interval,
                         std::function<void()> action) {
    timers.push_back({owner, std::string(name), Time() + delay, interval, std::move(action)});
}

void Scheduler::CancelTimers(const Component& owner, std::string_view name) {
    for (Timer& timer : timers) {
        if (timer.owner.Get() == &owner && timer.name == name) timer.owner = nullptr;
    }
}

void Scheduler::StartRoutine(Component& owner, Routine routine) {
    routines.push_back({owner, owner.routineEpoch, std::move(routine)});
    Step(routines.back());
}

void Scheduler::RunFrame() {
    RunStarts();
    RunSteps(updating, &Component::Update);
    RunTimers();
    for (Running& running : routines) Step(running);
    // What this frame made is about to be drawn, so it gets its late step too: a blast burns as its bomb
    // goes.
    RunStarts();
    RunSteps(lateUpdating, &Component::LateUpdate);
}

void Scheduler::Sweep() {
    timers.remove_if([](const Timer& timer) { return !timer.owner; });
    routines.remove_if([](const Running& running) { return !Alive(running); });
}

void Scheduler::RunStarts() {
    // What a Start creates also starts in this frame.
    while (!starting.empty()) {
        for (const Ref<Component>& component : std::exchange(starting, {})) {
            if (!component) continue;
            if (!component->shown) {
                component->startQueued = false;
                continue;
            }
            for (auto* steps : {&fixedUpdating, &updating, &lateUpdating}) steps->push_back(component);
            LogExceptions([&] { component->Start(); });
        }
    }
}

void Scheduler::RunSteps(std::vector<Ref<Component>>& components, void (Component::*step)()) {
    std::erase_if(components, [step](const Ref<Component>& ref) {
        Component* component = ref.Get();
        if (!component) return true;
        if (component->shown) LogExceptions([&] { (component->*step)(); });
        return std::exchange(component->idleStep, false);
    });
}

void Scheduler::RunTimers() {
    // A timer that another one starts waits for the next frame, so that a chain of them cannot hang this one.
    auto timer = timers.begin();
    for (std::size_t left = timers.size(); left > 0; --left, ++timer) {
        while (timer->owner && Reached(timer->due)) {
            timer->due += timer->interval;
            if (timer->interval == 0) timer->owner = nullptr;
            LogExceptions(timer->action);
        }
    }
}

bool Scheduler::Alive(const Running& running) {
    return running.owner && running.owner->routineEpoch == running.epoch;
}

void Scheduler::Step(Running& running) {
    if (!Alive(running)) return;
    bool more = false;
    LogExceptions([&] { more = running.routine.Step(); });
    if (!more) running.owner = nullptr;
}

}  // namespace engine
