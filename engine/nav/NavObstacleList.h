#pragma once

#include <vector>

#include "engine/nav/ObstacleSource.h"

namespace engine {

// A plain list of obstacles as an obstacle source (tools, tests, benchmarks).
class NavObstacleList final : public ObstacleSource {
  public:
    NavObstacleList() = default;
    explicit NavObstacleList(std::vector<NavObstacle> obstacles)
        : obstacles_(std::move(obstacles)) {}

    std::vector<NavObstacle>& Obstacles() { return obstacles_; }
    const std::vector<NavObstacle>& Obstacles() const { return obstacles_; }

    void CollectObstacles(const NavRect& area, std::uint32_t layerMask,
                          std::vector<NavObstacle>& out) const override;

  private:
    std::vector<NavObstacle> obstacles_;
};

}  // namespace engine
