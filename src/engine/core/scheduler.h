#pragma once

#include <list>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

/// Keeps what components are waiting for: their start, their steps, their timers and their routines.
class Scheduler {
public:
    void QueueStart(Component& component) { starting.emplace_back(component); }
    /// An interval of 0 means once.
    void AddTimer(Component& owner, std::string_view name, float delay, float interval,
                  std::function<void()> action);
    void CancelTimers(const Component& owner, std::string_view name);
    void StartRoutine(Component& owner, Routine routine);

    void RunFixedUpdates() { RunSteps(fixedUpdating, &Component::FixedUpdate); }
    /// Starts, frame steps, timers, routines and late steps, in that order.
    void RunFrame();
    /// Frees the timers and routines that have ended.
    void Sweep();

private:
    struct Timer {
        Ref<Component> owner;
        std::string name;
        double due;
        float interval;
        std::function<void()> action;
    };

    struct Running {
        Ref<Component> owner;
        std::uint32_t epoch;
        Routine routine;
    };

    void RunStarts();
    static void RunSteps(std::vector<Ref<Component>>& components, void (Component::*step)());
    void RunTimers();
    static bool Alive(const Running& running);
    static void Step(Running& running);

    std::vector<Ref<Component>> starting;
    std::vector<Ref<Component>> fixedUpdating;
    std::vector<Ref<Component>> updating;
    std::vector<Ref<Component>> lateUpdating;
    // Lists, because a running entry may add others. An entry ends by losing its owner.
    std::list<Timer> timers;
    std::list<Running> routines;
};

}  // namespace engine
