/*
 * Runs routines from their first step to their end. Start runs one until it waits, the wait queues
 * its task through Enqueue, and the two Resume calls test and run the queued tasks. A task record
 * can outlive its coroutine frame: finish destroys the frame, but a record still listed in a queue
 * is deleted only when a pass reaches it, or by the destructor. SetClock has to come before a pass
 * for timed waits to see the new time.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/base/Check.h"
#include "engine/scene/Behaviour.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto* q : {&frameQueue_, &endQueue_}) {
        for (RoutineTask* t : *q) {
            if (t->root) {
                // Destroying the root frame also destroys child routines held in it as locals or
                // temporaries.
                t->root.destroy();
                t->root = {};
                if (t->state) {
                    t->state->done = true;
                    t->state->task = nullptr;
                }
            }
            delete t;
        }
        q->clear();
    }
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    if (!routine.valid()) {
        state->done = true;
        return state;
    }
    auto* task = new RoutineTask;
    task->id = nextId_++;
    task->scheduler = this;
    task->owner = &owner;
    task->root = routine.release();
    task->root.promise().task = task;
    task->leaf = task->root;
    task->state = state;
    state->task = task;
    owner.tasks_.push_back(task);
    ++live_;
    // This may end the routine and delete the task, so only the state is used afterwards.
    run(*task);
    return state;
}

void RoutineScheduler::run(RoutineTask& task) {
    ORVIK_CHECK(!task.running, "a routine was resumed from inside itself");
    task.running = true;
    task.leaf.resume();
    task.running = false;
    // A frame cannot be destroyed while it executes, so a stop from inside takes effect here, at
    // the routine's next wait or its end.
    if (task.stopped || task.root.done()) finish(task);
}

// Ends the routine: its frame goes at once, the task record when no queue holds it.
void RoutineScheduler::finish(RoutineTask& task) {
    if (!task.root) return;
    ORVIK_CHECK(live_ > 0, "more routines finished than were started");
    task.root.destroy();
    task.root = {};
    task.leaf = {};
    task.condition = nullptr;
    task.state->done = true;
    task.state->task = nullptr;
    auto& owned = task.owner->tasks_;
    owned.erase(std::remove(owned.begin(), owned.end(), &task), owned.end());
    --live_;
    if (!task.stopped) task.stopped = true;
    // A task that is waiting in a queue is released when the queue reaches it.
    if (!task.queued) delete &task;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || !state->task) return;
    RoutineTask& task = *state->task;
    if (task.running) {
        task.stopped = true;
        return;
    }
    task.stopped = true;
    finish(task);
}

void RoutineScheduler::StopAll(Behaviour& owner) {
    // Copied because finish removes entries from the owner's list.
    std::vector<RoutineTask*> tasks = owner.tasks_;
    for (RoutineTask* t : tasks) Stop(t->state);
}

void RoutineScheduler::Enqueue(RoutineTask& task) {
    ORVIK_CHECK(task.scheduler == this, "a routine waits in another scene's scheduler");
    ORVIK_CHECK(!task.queued, "a routine waits in two queues at once");
    task.queued = true;
    (task.kind == Wait::Kind::EndOfFrame ? endQueue_ : frameQueue_).push_back(&task);
}

bool RoutineScheduler::ready(const RoutineTask& t) const {
    switch (t.kind) {
        case Wait::Kind::NextFrame:
        case Wait::Kind::EndOfFrame:
            return true;
        case Wait::Kind::Seconds:
            return time_ >= t.resumeAt;
        case Wait::Kind::RealSeconds:
            return realTime_ >= t.resumeAt;
        case Wait::Kind::Until:
            return !t.condition || t.condition();
        case Wait::Kind::While:
            return !t.condition || !t.condition();
        case Wait::Kind::Task:
            return !t.awaited || t.awaited->done;
    }
    return true;
}

void RoutineScheduler::resumeQueue(std::vector<RoutineTask*>& queue) {
    scratch_.clear();
    // Swapping lets routines that wait again join the emptied queue for the next pass; otherwise a
    // loop on NextFrame would be resumed without end. With [A, B], if A waits again and B is not
    // ready, the queue ends as [A, B]. Both queues share scratch_, so passes must not nest.
    scratch_.swap(queue);
    for (size_t i = 0; i < scratch_.size(); ++i) {
        RoutineTask* t = scratch_[i];
        // Cleared before running, so that the routine can queue itself again and finish can delete
        // the record.
        t->queued = false;
        if (!t->root) {
            delete t;
            continue;
        }
        if (ready(*t)) {
            run(*t);
        } else {
            t->queued = true;  // back in the queue: a stop must leave the record to the queue
            queue.push_back(t);
        }
    }
    scratch_.clear();
}

void RoutineScheduler::ResumeFrame() { resumeQueue(frameQueue_); }
void RoutineScheduler::ResumeEndOfFrame() { resumeQueue(endQueue_); }

}  // namespace engine
