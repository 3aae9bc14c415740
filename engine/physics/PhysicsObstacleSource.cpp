/*
 * Asks the scene's physics world for the placed colliders in an area and appends each to the
 * caller's list as a circle or box obstacle.
 */
#include "engine/physics/PhysicsObstacleSource.h"

#include "engine/math/Mathf.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

void PhysicsObstacleSource::CollectObstacles(const NavRect& area, std::uint32_t layerMask,
                                             std::vector<NavObstacle>& out) const {
    // Without a physics world, out stays as it was; entries already in it are never cleared.
    PhysicsWorld* world = scene_.findSystem<PhysicsWorld>();
    if (!world) return;
    for (const PlacedCollider& p :
         world->CollidersInRect(area.min, area.max, layerMask, includeTriggers_)) {
        const ColliderShape& s = *p.shape;
        if (s.kind() == ShapeKind::Circle) {
            out.push_back(NavObstacle::Circle(s.centre(), s.radius(), p.layer));
        } else {
            // The shape holds its angle in radians; the obstacle is given degrees.
            out.push_back(
                NavObstacle::Box(s.centre(), s.boxSize(), s.angle() * Mathf::Rad2Deg, p.layer));
        }
    }
}

}  // namespace engine
