#pragma once

#include "engine/nav/ObstacleSource.h"

namespace engine {

class Scene;

// The navigation grid's view of a scene's colliders: every solid collider that counts (enabled,
// object active, body simulated) on a layer of the mask, as a box or circle obstacle, in
// creation order. Triggers are areas, not obstacles, unless `includeTriggers` is set.
//
// Reads transforms, so call it on the main thread; the obstacles it hands out are plain copies.
class PhysicsObstacleSource final : public ObstacleSource {
  public:
    explicit PhysicsObstacleSource(Scene& scene, bool includeTriggers = false)
        : scene_(scene), includeTriggers_(includeTriggers) {}

    void CollectObstacles(const NavRect& area, std::uint32_t layerMask,
                          std::vector<NavObstacle>& out) const override;

  private:
    Scene& scene_;
    bool includeTriggers_;
};

}  // namespace engine
