/*
 * Passes control between nested routines and their scheduler. Awaiting a child makes it the task's
 * leaf, the coroutine to be resumed next; when the child ends, its parent becomes the leaf again.
 * A wait records its terms in the task and queues it.
 */
#include "engine/routine/Routine.h"

#include "engine/base/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    // A root has no parent, so control returns to the scheduler's resume() call, which then finds
    // the root done.
    return std::noop_coroutine();
}

// The exception stops here: an awaiting parent continues as if the child had returned normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = h_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = h_;
    return h_;
}

namespace Wait {

bool Awaiter::await_ready() const noexcept {
    return kind == Kind::Task && (!awaited || awaited->done);
}

void Awaiter::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task) return;  // a routine that was never started has nobody to resume it
    task->leaf = h;
    task->kind = kind;
    task->condition = std::move(condition);
    task->awaited = std::move(awaited);
    if (kind == Kind::Seconds) task->resumeAt = task->scheduler->time() + seconds;
    if (kind == Kind::RealSeconds) task->resumeAt = task->scheduler->realTime() + seconds;
    task->scheduler->Enqueue(*task);
}

}  // namespace Wait

}  // namespace engine
