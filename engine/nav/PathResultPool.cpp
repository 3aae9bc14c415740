/*
 * Reuses the most recently returned result and allocates a new one only when none is free.
 */
#include "engine/nav/PathResultPool.h"

namespace engine {

PathResult& PathResultPool::Acquire() {
    PathResult* r;
    if (free_.empty()) {
        all_.push_back(std::make_unique<PathResult>());
        r = all_.back().get();
        r->pool_ = this;
    } else {
        r = free_.back();
        free_.pop_back();
    }
    // Clears the previous use's data and claims before the new id marks a separate request.
    r->Reset();
    r->id_ = nextId_++;
    return *r;
}

void PathResultPool::Recycle(PathResult& result) {
    result.state_ = PathState::Idle;
    free_.push_back(&result);
}

}  // namespace engine
