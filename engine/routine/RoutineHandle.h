#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Shared between a running routine and the handles kept of it.
struct RoutineTask;

struct RoutineState {
    bool done = false;
    RoutineTask* task = nullptr;  // cleared when the routine ends
};

// What StartRoutine returns: can be kept in a field, tested, stopped and awaited.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}

    // True while the routine has not finished or been stopped.
    bool running() const { return state_ && !state_->done; }
    explicit operator bool() const { return running(); }
    void reset() { state_.reset(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

  private:
    std::shared_ptr<RoutineState> state_;
};

}  // namespace engine
