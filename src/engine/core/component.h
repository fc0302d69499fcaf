#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Object;

/// One behaviour of an Object. A component overrides the callbacks that it needs; an exception in any of
/// them is logged and the frame goes on.
class Component : public Referable {
public:
    virtual ~Component() = default;

    /// The object that carries this component. Not available in the constructor.
    Object& Self() const { return *self; }

    /// A component that is switched off counts as hidden, but keeps its routines.
    void SetEnabled(bool value);
    bool Enabled() const { return enabled; }
    /// Enabled, on an active object.
    bool Shown() const { return shown; }

    /// Timers end with the component and go on while it is hidden, so `action` may capture `this`.
    /// Several may share a name. Times are seconds; a delay of 0 means this frame's timer phase.
    void StartTimer(std::string_view name, float delay, std::function<void()> action);
    void RepeatTimer(std::string_view name, float delay, float interval, std::function<void()> action);
    void CancelTimer(std::string_view name);

    /// Runs the first step at once. The routine ends when the object is hidden or destroyed, and does not
    /// start on a hidden one.
    void StartRoutine(Routine routine);

protected:
    /// Once, when the whole template is built and the object is first active.
    virtual void OnCreate() {}
    virtual void OnShow() {}
    /// Once, before the first Update.
    virtual void Start() {}
    virtual void OnHide() {}
    /// Runs only if OnCreate has.
    virtual void OnDestroy() {}
    /// The object's place in the world changed while the component was shown.
    virtual void OnMoved() {}
    /// A contact with a trigger volume began or ended. Both objects hear of it.
    virtual void OnTriggerEnter(Object& /*other*/) {}
    virtual void OnTriggerExit(Object& /*other*/) {}

private:
    friend class Object;
    friend class Physics;
    friend class Scheduler;

    // A component that doesn't override a step drops out of that step's list at its first call.
    virtual void FixedUpdate() { idleStep = true; }
    virtual void Update() { idleStep = true; }
    virtual void LateUpdate() { idleStep = true; }

    /// Runs whichever of OnCreate, OnShow and OnHide is due.
    void CatchUp();

    Object* self = nullptr;
    std::uint64_t serial = 0;
    /// Raised to end every routine started so far.
    std::uint32_t routineEpoch = 0;
    bool enabled = true;
    bool created = false;
    bool shown = false;
    bool startQueued = false;
    bool idleStep = false;
};

}  // namespace engine
