#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/nav/PathResult.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace engine {

// Issues path requests for its object. One request is current at a time: a new one cancels the
// previous, which then counts as done but never calls back. A result arrives at the start of the
// next frame through the callback given to StartPath, or else through `pathCallback`. The
// requester keeps a claim on its last completed result until the next one completes.
class PathRequester : public Behaviour {
    ORVIK_COMPONENT("PathRequester")
  public:
    using Callback = std::function<void(PathResult&)>;

    int traversableTags = -1;  // bit mask of the tags paths may cross
    Callback pathCallback;
    // When set, gives the start point of every request instead of the one passed in.
    std::function<Vector3()> startPointAdjuster;

    PathResult* StartPath(Vector3 from, Vector3 to, Callback callback = {});
    void CancelCurrentPathRequest();
    // The current request has been delivered or cancelled (true when there is none).
    bool IsDone() const;
    PathResult* lastCompletedPath() const { return lastCompleted_; }

    void OnDisable() override;
    void OnDestroy() override;

    // Called by the service when the current request's result is ready.
    void OnPathDelivered(PathResult& result);

  private:
    PathResult* current_ = nullptr;
    std::uint64_t currentId_ = 0;
    bool currentDone_ = true;
    Callback currentCallback_;
    PathResult* lastCompleted_ = nullptr;
};

}  // namespace engine
