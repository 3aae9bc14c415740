/*
 * Turns a component's path requests into entries of the scene's PathfindingService and takes the
 * results back. StartPath drops the request in progress and records the new result with its id;
 * the service later hands it to OnPathDelivered, which compares both before it stores the result
 * and runs a callback. Disabling or destroying the component cancels what is pending.
 */
#include "engine/nav/PathRequester.h"

#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

PathResult* PathRequester::StartPath(Vector3 from, Vector3 to, Callback callback) {
    CancelCurrentPathRequest();
    if (startPointAdjuster) from = startPointAdjuster();
    PathfindingService& service = scene().system<PathfindingService>();
    PathResult& r = service.Request(*this, from, to, std::uint32_t(traversableTags));
    current_ = &r;
    currentId_ = r.id();
    currentDone_ = false;
    currentCallback_ = std::move(callback);
    return &r;
}

void PathRequester::CancelCurrentPathRequest() {
    // A pooled result gets a fresh id when it is reused, so the id check keeps this from
    // cancelling someone else's request.
    if (current_ != nullptr && !currentDone_ && current_->id() == currentId_) {
        if (auto* service = scene().findSystem<PathfindingService>()) service->Cancel(*current_);
    }
    currentDone_ = true;
    current_ = nullptr;
    currentCallback_ = {};
}

bool PathRequester::IsDone() const { return currentDone_; }

void PathRequester::OnPathDelivered(PathResult& result) {
    if (current_ != &result || result.id() != currentId_) return;  // superseded
    currentDone_ = true;
    // The service drops its own claim after this returns; without this one the result would be
    // recycled while lastCompleted_ still points at it.
    result.Claim(this);
    PathResult* previous = lastCompleted_;
    lastCompleted_ = &result;
    if (previous != nullptr) previous->Release(this);
    // Moved out before the call because the callback may start a new request, which overwrites
    // currentCallback_.
    Callback callback = currentCallback_ ? std::move(currentCallback_) : pathCallback;
    currentCallback_ = {};
    if (callback) callback(result);
}

void PathRequester::OnDisable() { CancelCurrentPathRequest(); }

void PathRequester::OnDestroy() {
    CancelCurrentPathRequest();
    if (lastCompleted_ != nullptr) {
        lastCompleted_->Release(this);
        lastCompleted_ = nullptr;
    }
}

ORVIK_REGISTER_COMPONENT(PathRequester, "PathRequester", s) {
    s.field("traversableTags", &PathRequester::traversableTags);
}

}  // namespace engine
