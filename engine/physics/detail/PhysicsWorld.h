#pragma once

#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_world.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/detail/ColliderShape.h"
#include "engine/physics/detail/PhysicsContactFilter.h"
#include "engine/physics/PhysicsObstacleSource.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/RigidbodyConstraints2D.h"
#include "engine/physics/RigidbodyType2D.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Scene;
class SceneObject;

// A collider of a query result with its shape as the query saw it.
struct PlacedCollider {
    Collider2D* collider = nullptr;
    const ColliderShape* shape = nullptr;
    int layer = 0;
};

// The 2D physics of one scene, created by the first collider or body that is enabled.
//
// Every collider that counts (enabled, object active, body simulated) has a proxy in a Box2D
// dynamic tree that serves the queries and the trigger detection; solid colliders also have a
// fixture in a Box2D world, on their Rigidbody2D's body or on a static body of their own, so
// dynamic bodies collide with them.
//
// The scene's path-finding service gets its obstacles from here (PhysicsObstacleSource).
//
// Physics step: bring bodies and colliders in line with their transforms and fields (a moved
// transform teleports its body) -> Box2D step -> moving bodies written back to their transforms
// -> trigger pairs found (tree + exact shape tests, whatever the body types) -> callbacks.
class PhysicsWorld final : public SceneSystem {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    int order() const override { return -100; }
    void FixedStep(float dt) override;
    void SceneClosing() override;

    Vector2 gravity() const;
    void setGravity(Vector2 g);

    // Membership, called by the components' enable / disable / destroy hooks.
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void ForgetCollider(Collider2D& c);
    void AddBody(Rigidbody2D& b);
    void RemoveBody(Rigidbody2D& b);

    // Pairs of colliders that neither touch as solids nor trigger each other. Kept while both
    // exist, also while either is disabled.
    void IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore);
    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;

    // Brings every body and collider in line with its transform and fields. Queries do it first.
    void SyncTransforms();

    // Queries; `layerMask` has one bit per layer. Results are ordered nearest to the camera first
    // (lowest world z), then front-most drawing order, then creation order; ray hits by distance
    // first.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, std::uint32_t layerMask,
                                             bool hitTriggers);
    std::vector<Collider2D*> OverlapBoxAll(Vector2 centre, Vector2 size, float angleDegrees,
                                           std::uint32_t layerMask, bool hitTriggers);
    std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, std::uint32_t layerMask,
                                              bool hitTriggers);
    // Zero direction: the colliders containing `origin`, as OverlapPointAll.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                         std::uint32_t layerMask, bool hitTriggers);

    // Every counting collider on a layer of `layerMask` whose box overlaps the rectangle, in
    // creation order, with its shape (valid until the next change to the world).
    std::vector<PlacedCollider> CollidersInRect(Vector2 min, Vector2 max, std::uint32_t layerMask,
                                                bool includeTriggers);

    // Whether the two colliders are an overlapping trigger pair as of the last physics step.
    bool TriggerOverlapping(const Collider2D& a, const Collider2D& b) const;

  private:
    struct BodyRecord;
    struct ColliderRecord;

    BodyRecord* findAttached(const Collider2D& c);
    void syncBody(BodyRecord& b);
    void syncCollider(ColliderRecord& c);
    void syncColliders();
    void applyMass(BodyRecord& b);
    void rebuildJoint(BodyRecord& b);
    void dropFixture(ColliderRecord& c);
    void dropOwnBody(ColliderRecord& c);
    void leaveTree(ColliderRecord& c);
    void writeBack();
    std::vector<TriggerEvent> detectTriggers();
    void deliver(const std::vector<TriggerEvent>& events);
    SceneObject* bodyObjectOf(Collider2D& c) const;

    bool pairAllowed(const ColliderRecord& a, const ColliderRecord& b) const;
    bool fixturesAllowed(b2Fixture& a, b2Fixture& b) const;
    bool hittable(const ColliderRecord& c, std::uint32_t layerMask, bool hitTriggers) const;
    template <class Test>
    std::vector<Collider2D*> overlapping(const b2AABB& box, std::uint32_t layerMask,
                                         bool hitTriggers, Test test);
    void sortByDepth(std::vector<ColliderRecord*>& hits) const;
    void readSettings();

    Scene& scene_;
    PhysicsObstacleSource obstacles_;
    PhysicsContactFilter filter_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    b2DynamicTree tree_;
    std::map<std::uint64_t, std::unique_ptr<BodyRecord>> bodies_;
    std::unordered_map<const SceneObject*, BodyRecord*> bodyByObject_;
    std::map<std::uint64_t, std::unique_ptr<ColliderRecord>> colliders_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> ignored_;
    TriggerTracker triggers_;
    std::uint64_t matrixVersion_ = 0;
    bool closing_ = false;
};

}  // namespace engine
