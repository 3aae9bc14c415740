/*
 * Runs grid path finding for one scene: it owns the grid, gathers obstacles for scans and box
 * updates, and queues path requests until delivery. BeforeUpdate applies the queued boxes first
 * and computes the paths second, so the paths see the updated grid. A queued request holds a claim
 * on its pooled result from Request until DeliverPaths or SceneClosing releases it. Lists that
 * callbacks may change are copied or moved out before they are walked.
 */
#include "engine/nav/PathfindingService.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nav/GraphModifier.h"
#include "engine/nav/GraphUpdateArea.h"
#include "engine/nav/GridSettingsReader.h"
#include "engine/nav/PathRequester.h"
#include "engine/scene/Scene.h"

namespace engine {

// The colliders of the obstacle source plus the enabled tag areas, in the order they were enabled.
class PathfindingService::SceneObstacles final : public ObstacleSource {
  public:
    explicit SceneObstacles(PathfindingService& service) : service_(service) {}

    void CollectObstacles(const NavRect& area, std::uint32_t layerMask,
                          std::vector<NavObstacle>& out) const override {
        if (service_.source_ != nullptr) service_.source_->CollectObstacles(area, layerMask, out);
        for (const auto& ref : service_.tagAreas_) {
            const GraphUpdateArea* a = ref.get();
            // A disabled area stays out of the grid, as does one that does not modify the tag,
            // even while it is still listed.
            if (a == nullptr || !a->modifyTag || !a->isActiveAndEnabled()) continue;
            const NavObstacle o = a->AsObstacle();
            if (o.Bounds().Overlaps(area)) out.push_back(o);
        }
    }

  private:
    PathfindingService& service_;
};

PathfindingService::PathfindingService(Scene& scene)
    : scene_(scene), obstacles_(std::make_unique<SceneObstacles>(*this)) {
    // Without navigation settings the grid is a single node, so graph_ is set either way.
    GridGraphSettings settings;
    settings.width = 1;
    settings.depth = 1;
    if (scene.settings().contains("navigation")) {
        std::vector<std::string> errors;
        settings = GridSettingsReader::Read(scene.settings()["navigation"], errors);
        for (const auto& e : errors) Log::Error("scene " + scene.name() + ": settings/" + e);
    }
    graph_ = std::make_unique<GridGraph>(settings);
}

PathfindingService::~PathfindingService() = default;

// Destroys the old grid, so references taken from graph() dangle. Queued boxes stay queued and are
// applied to the new grid unless a Scan comes first.
void PathfindingService::Configure(const GridGraphSettings& settings) {
    graph_ = std::make_unique<GridGraph>(settings);
}

void PathfindingService::Scan() {
    scanning_ = true;
    graph_->Scan(*obstacles_);
    scanning_ = false;
    updates_.clear();  // a full scan covers them
    // Modifiers may disable themselves or others while notified: walk a copy.
    const auto modifiers = modifiers_;
    for (const auto& m : modifiers) {
        if (GraphModifier* mod = m.get()) mod->OnPostScan();
    }
    NotifyUpdated();
}

void PathfindingService::UpdateGraphs(const NavRect& box) { updates_.push_back(box); }

void PathfindingService::FlushGraphUpdates() {
    if (updates_.empty()) return;
    // Taken out of the member first, so a box queued by a graphs-updated callback waits for the
    // next flush.
    const auto boxes = std::move(updates_);
    updates_.clear();
    for (const NavRect& box : boxes) graph_->UpdateBox(box, *obstacles_);
    NotifyUpdated();
}

NodeIndex PathfindingService::GetNearest(Vector3 point, std::uint32_t tagMask) const {
    return graph_->NearestWalkable({point.x, point.y}, tagMask);
}

int PathfindingService::AddGraphsUpdated(std::function<void()> callback) {
    graphsUpdated_.emplace_back(nextHandle_, std::move(callback));
    return nextHandle_++;
}

void PathfindingService::RemoveGraphsUpdated(int handle) {
    std::erase_if(graphsUpdated_, [handle](const auto& e) { return e.first == handle; });
}

void PathfindingService::NotifyUpdated() {
    // A callback may add or remove entries, so a copy is walked; one removed during the round is
    // still called in it.
    const auto callbacks = graphsUpdated_;
    for (const auto& [handle, fn] : callbacks) {
        if (fn) fn();
    }
}

void PathfindingService::AddModifier(GraphModifier& modifier) {
    RemoveModifier(modifier);
    modifiers_.emplace_back(&modifier);
}

void PathfindingService::RemoveModifier(GraphModifier& modifier) {
    std::erase_if(modifiers_,
                  [&](const Ref<GraphModifier>& r) { return !r || r.get() == &modifier; });
}

// Removing first prevents a double entry and moves an area that is added again to the end, where
// it wins over earlier ones.
void PathfindingService::AddTagArea(GraphUpdateArea& area) {
    RemoveTagArea(area);
    tagAreas_.emplace_back(&area);
}

void PathfindingService::RemoveTagArea(GraphUpdateArea& area) {
    std::erase_if(tagAreas_, [&](const Ref<GraphUpdateArea>& r) { return !r || r.get() == &area; });
}

PathResult& PathfindingService::Request(PathRequester& requester, Vector3 from, Vector3 to,
                                        std::uint32_t tags) {
    PathResult& r = pool_.Acquire();
    r.startPoint = from;
    r.endPoint = to;
    r.traversableTags = tags;
    r.state_ = PathState::Pending;
    // Keeps the result out of the pool while it is queued, even if the requester goes away
    // meanwhile.
    r.Claim(this);
    requests_.push_back({&r, Ref<PathRequester>(&requester)});
    return r;
}

// Only marks the result. Its queue entry stays until DeliverPaths, which then skips the search but
// still releases the claim; a result already delivered is left unchanged.
void PathfindingService::Cancel(PathResult& result) {
    if (result.state_ == PathState::Pending) result.state_ = PathState::Cancelled;
}

void PathfindingService::DeliverPaths() {
    if (requests_.empty()) return;
    // Requests made by the callbacks below wait for the next frame.
    const std::vector<Pending> batch = std::move(requests_);
    requests_.clear();
    for (const Pending& p : batch) {
        PathResult& r = *p.result;
        // Checked just before each search, so a callback that cancels a later request of the same
        // batch still takes effect.
        if (r.state_ == PathState::Pending) {
            finder_.FindPath(*graph_,
                             {{r.startPoint.x, r.startPoint.y},
                              {r.endPoint.x, r.endPoint.y},
                              r.traversableTags,
                              true},
                             scratch_);
            // A failed search is delivered like a successful one, so callbacks have to look at the
            // error flag.
            r.error = scratch_.error;
            r.errorLog = scratch_.errorMessage;
            r.path = scratch_.nodes;
            r.expansions = scratch_.expansions;
            r.vectorPath.clear();
            // The search is flat, so the way points take the start's z: a path from (1, 2, 5) to
            // (4, 2, 9) has z 5 throughout.
            for (const Vector2& w : scratch_.wayPoints)
                r.vectorPath.emplace_back(w.x, w.y, r.startPoint.z);
            // Set before the callback runs, so the result reads as done there and cancelling it
            // has no effect.
            r.state_ = PathState::Done;
            if (PathRequester* requester = p.requester.get()) requester->OnPathDelivered(r);
        }
        // Cancelled entries are released as well. If nobody else claimed the result, it returns to
        // the pool here.
        r.Release(this);
    }
}

void PathfindingService::BeforeUpdate() {
    FlushGraphUpdates();
    DeliverPaths();
}

// Drops the waiting requests without calling back. Cancelling comes first, so anyone with a claim
// of their own sees a cancelled result; otherwise the release recycles it.
void PathfindingService::SceneClosing() {
    for (const Pending& p : requests_) {
        Cancel(*p.result);
        p.result->Release(this);
    }
    requests_.clear();
}

}  // namespace engine
