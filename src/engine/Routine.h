#pragma once
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/BlockCache.h"
#include "engine/Coroutine.h"

namespace eng {

/// A routine that runs over several frames: a C++ coroutine that waits with
/// `co_await wait(seconds)`, `co_await nextFrame()` or `co_await endOfFrame()`.
/// Started through `Component::startRoutine`; it ends with its component's object.
class Routine {
public:
    enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitSeconds = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // A routine's frame comes from frames of its size freed before on this thread, so
        // starting one in play (a jump, a magnet) needs no heap once that size has been seen.
        static void* operator new(std::size_t size) { return BlockCache::take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { BlockCache::give(frame, size); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

/// What a routine awaits; the scheduler reads it from the promise after each step.
struct RoutineWait {
    Routine::WaitKind kind;
    float seconds = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = kind;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

/// Resume once `seconds` of game time have passed, after the frame's per-frame hooks.
inline RoutineWait wait(float seconds) { return {Routine::WaitKind::Seconds, seconds}; }
/// Resume in the next frame, after its per-frame hooks.
inline RoutineWait nextFrame() { return {Routine::WaitKind::NextFrame, 0}; }
/// Resume at the end of this frame, after rendering.
inline RoutineWait endOfFrame() { return {Routine::WaitKind::EndOfFrame, 0}; }

}  // namespace eng
