#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/GridGraph.h"

namespace engine {

class PathResultPool;
class PathRequester;

enum class PathKind : std::uint8_t { PointToPoint };
enum class PathState : std::uint8_t { Idle, Pending, Done, Cancelled };

// A pooled path result. Whoever keeps one past its completion callback claims it and releases
// it when done; the last release returns it to the pool, after which it must not be used.
class PathResult {
  public:
    PathKind kind = PathKind::PointToPoint;
    bool error = false;
    std::string errorLog;
    std::vector<Vector3> vectorPath;  // the way points
    std::vector<NodeIndex> path;      // the nodes searched through
    Vector3 startPoint;
    Vector3 endPoint;
    std::uint32_t traversableTags = kAllTags;
    std::uint32_t expansions = 0;

    PathState state() const { return state_; }
    // Delivered or cancelled: whatever waits on it can go on.
    bool IsDone() const { return state_ == PathState::Done || state_ == PathState::Cancelled; }
    float GetTotalLength() const;
    std::uint64_t id() const { return id_; }

    // Reference counting by owner; releasing without a claim by that owner is a logic error.
    void Claim(const void* owner);
    void Release(const void* owner);
    int claimCount() const { return int(claims_.size()); }

  private:
    friend class PathResultPool;
    friend class PathfindingService;
    void Reset();

    PathState state_ = PathState::Idle;
    std::vector<const void*> claims_;
    PathResultPool* pool_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
