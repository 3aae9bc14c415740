#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/GridGraph.h"
#include "engine/nav/GridPathfinder.h"
#include "engine/nav/ObstacleSource.h"
#include "engine/nav/PathResultPool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class GraphModifier;
class GraphUpdateArea;
class PathRequester;

// The scene's path-finding service: its grid (from the scene's "navigation" settings), scans,
// box updates, queries and the path requests of its requesters. Requests made during a frame are
// computed and delivered at the start of the next frame's steps (BeforeUpdate), in the order
// they were made, after the queued box updates: the same inputs give the same paths every run.
class PathfindingService : public SceneSystem {
  public:
    explicit PathfindingService(Scene& scene);
    ~PathfindingService() override;

    int order() const override { return 100; }

    GridGraph& graph() { return *graph_; }
    const GridGraph& graph() const { return *graph_; }
    // Replaces the grid (empty, all walkable) with one of these settings.
    void Configure(const GridGraphSettings& settings);
    // The colliders (set by the physics module); without one only tag areas count.
    void setObstacleSource(const ObstacleSource* source) { source_ = source; }

    // Full scan now; then the graph modifiers' OnPostScan and the graphs-updated event.
    void Scan();
    bool isScanning() const { return scanning_; }
    // Queues a re-evaluation of the nodes under `box`; applied at the next delivery point.
    void UpdateGraphs(const NavRect& box);
    void FlushGraphUpdates();
    std::size_t pendingGraphUpdates() const { return updates_.size(); }

    NodeIndex GetNearest(Vector3 point, std::uint32_t tagMask = kAllTags) const;
    bool IsPathPossible(NodeIndex a, NodeIndex b) const { return graph_->IsPathPossible(a, b); }

    // Called after every scan and every batch of box updates.
    int AddGraphsUpdated(std::function<void()> callback);
    void RemoveGraphsUpdated(int handle);

    void AddModifier(GraphModifier& modifier);
    void RemoveModifier(GraphModifier& modifier);
    void AddTagArea(GraphUpdateArea& area);
    void RemoveTagArea(GraphUpdateArea& area);

    // Requests (used by PathRequester). The service holds a claim until delivery.
    PathResult& Request(PathRequester& requester, Vector3 from, Vector3 to, std::uint32_t tags);
    void Cancel(PathResult& result);
    std::size_t pendingRequests() const { return requests_.size(); }
    // Computes and delivers every request made before this call.
    void DeliverPaths();

    PathResultPool& pool() { return pool_; }

    void BeforeUpdate() override;
    void SceneClosing() override;

  private:
    class SceneObstacles;
    struct Pending {
        PathResult* result;
        Ref<PathRequester> requester;
    };
    void NotifyUpdated();

    Scene& scene_;
    std::unique_ptr<GridGraph> graph_;
    const ObstacleSource* source_ = nullptr;
    std::unique_ptr<SceneObstacles> obstacles_;
    bool scanning_ = false;
    std::vector<NavRect> updates_;
    std::vector<std::pair<int, std::function<void()>>> graphsUpdated_;
    int nextHandle_ = 1;
    std::vector<Ref<GraphModifier>> modifiers_;
    std::vector<Ref<GraphUpdateArea>> tagAreas_;
    std::vector<Pending> requests_;
    PathResultPool pool_;
    GridPathfinder finder_;
    GridPath scratch_;
};

}  // namespace engine
