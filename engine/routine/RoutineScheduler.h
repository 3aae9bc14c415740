#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;
class RoutineScheduler;

struct RoutineTask {
    uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    std::shared_ptr<RoutineState> state;
    Wait::Kind kind = Wait::Kind::NextFrame;
    double resumeAt = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;
    bool running = false;
    bool stopped = false;
    bool queued = false;  // listed in one of the scheduler's queues
};

// Runs the frame routines of one scene. Waiting routines are resumed in the order they began
// waiting, at two fixed points of the frame: after the frame steps and after drawing.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    std::shared_ptr<RoutineState> Start(Behaviour& owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll(Behaviour& owner);

    void SetClock(double time, double realTime) {
        time_ = time;
        realTime_ = realTime;
    }
    double time() const { return time_; }
    double realTime() const { return realTime_; }

    void ResumeFrame();
    void ResumeEndOfFrame();

    size_t activeCount() const { return live_; }

    // Called by the wait awaitables.
    void Enqueue(RoutineTask& task);

  private:
    void run(RoutineTask& task);
    void finish(RoutineTask& task);
    bool ready(const RoutineTask& task) const;
    void resumeQueue(std::vector<RoutineTask*>& queue);

    uint64_t nextId_ = 1;
    size_t live_ = 0;
    double time_ = 0.0;
    double realTime_ = 0.0;
    std::vector<RoutineTask*> frameQueue_;
    std::vector<RoutineTask*> endQueue_;
    std::vector<RoutineTask*> scratch_;
};

}  // namespace engine
