#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

/// `co_await NextFrame{}`
struct NextFrame {};

/// `co_await Seconds{1.5f}` resumes in the first later frame by which that much time has passed.
struct Seconds {
    float count;
};

/// A coroutine that runs across frames once a component starts it. It may await NextFrame, Seconds, or
/// another Routine, whose first step then runs at once. Take parameters by value: references would dangle.
class [[nodiscard]] Routine {
public:
    struct promise_type;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    /// Runs up to the next wait, if the current one is over. Returns whether there is more to do.
    bool Step();

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle(handle) {}

    std::coroutine_handle<promise_type> handle;
};

struct Routine::promise_type {
    struct InnerAwaiter : std::suspend_always {
        bool finished;
        bool await_ready() const { return finished; }
    };

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }

    std::suspend_always await_transform(NextFrame) { return await_transform(Seconds{0}); }
    std::suspend_always await_transform(Seconds wait);
    InnerAwaiter await_transform(Routine&& routine);

    std::uint64_t resumeFrame = 0;
    double resumeTime = 0;
    /// A temporary in this coroutine's frame, which lasts as long as the wait for it.
    Routine* inner = nullptr;
};

}  // namespace engine
