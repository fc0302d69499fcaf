#include "engine/core/routine.h"

#include "engine/core/time.h"

namespace engine {

bool Routine::Step() {
    promise_type& promise = handle.promise();
    if (promise.inner) {
        if (promise.inner->Step()) return true;
        promise.inner = nullptr;
    } else if (FrameCount() < promise.resumeFrame || !Reached(promise.resumeTime)) {
        return true;
    }
    handle.resume();
    return !handle.done();
}

std::suspend_always Routine::promise_type::await_transform(Seconds wait) {
    resumeFrame = FrameCount() + 1;
    resumeTime = Time() + wait.count;
    return {};
}

Routine::promise_type::InnerAwaiter Routine::promise_type::await_transform(Routine&& routine) {
    if (routine.Step()) inner = &routine;
    return {{}, inner == nullptr};
}

}  // namespace engine
