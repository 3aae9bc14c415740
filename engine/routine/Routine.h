#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "engine/routine/Coroutine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

struct RoutineTask;

// A frame routine: a coroutine that waits between steps with `co_await`.
//
//   Routine Blink() {
//       co_await Wait::Seconds(0.5f);
//       co_await Wait::Until([this] { return ready; });
//       co_await OtherRoutine();   // runs it to completion
//   }
//
// g++ 12 destroys a lambda temporary inside a co_await expression twice when the lambda
// captures something with a destructor (a Ref, a string). Capture `this` and read fields, or
// build the awaiter in a local first:  auto w = Wait::Until([r] { ... }); co_await w;
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it nested: the caller continues when it completes.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    explicit Routine(Handle h) : h_(h) {}
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace Wait {

enum class Kind { NextFrame, EndOfFrame, Seconds, RealSeconds, Until, While, Task };

// Shared base of the wait awaitables: registers the routine's task with its scheduler.
struct Awaiter {
    Kind kind;
    float seconds = 0.0f;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;

    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline Awaiter Make(Kind k, float s = 0.0f, std::function<bool()> c = {},
                    std::shared_ptr<RoutineState> a = {}) {
    Awaiter w{k, s, std::move(c), std::move(a)};
    return w;
}

// Resume in the next frame, after the frame steps.
inline Awaiter NextFrame() { return Make(Kind::NextFrame); }
// Resume after this frame has been drawn.
inline Awaiter EndOfFrame() { return Make(Kind::EndOfFrame); }
// Resume once this many seconds of scaled game time have passed.
inline Awaiter Seconds(float s) { return Make(Kind::Seconds, s); }
// Resume once this many seconds of real time have passed, whatever the time scale.
inline Awaiter RealSeconds(float s) { return Make(Kind::RealSeconds, s); }
// Resume in the first frame (from the next one on) in which `c` holds.
inline Awaiter Until(std::function<bool()> c) { return Make(Kind::Until, 0.0f, std::move(c)); }
// Resume in the first frame (from the next one on) in which `c` no longer holds.
inline Awaiter While(std::function<bool()> c) { return Make(Kind::While, 0.0f, std::move(c)); }
// Resume once the routine behind `h` has finished or been stopped.
inline Awaiter Finished(const RoutineHandle& h) { return Make(Kind::Task, 0.0f, {}, h.state()); }

}  // namespace Wait

}  // namespace engine
