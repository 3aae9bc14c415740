#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class PhysicsWorld;
class Scene;
class SceneObject;

// Class-wide physics settings and the queries on the running scene's physics.
//
// Query results are ordered nearest to the camera first (lowest world z), then front-most
// drawing order (drawOrderKey), then creation order; ray hits by distance first. Only colliders
// that are enabled, on active objects and (with a body) simulated are found.
class Physics2D {
  public:
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr std::uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Queries find triggers too (true unless changed).
    static inline bool queriesHitTriggers = true;
    // Drawing order of an object for the query order: higher is further in front. Set by the
    // renderer; 0 for every object while unset. Not reset between tests.
    static inline std::function<std::int64_t(const SceneObject&)> drawOrderKey;

    // The layer collision matrix, for triggers and solid contacts alike.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static std::uint32_t GetLayerCollisionMask(int layer);
    static const LayerCollisionMatrix& layerMatrix();

    // A pair of colliders that never touch nor trigger each other (in their own scene).
    static void IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    static Vector2 gravity();
    static void setGravity(Vector2 g);

    static Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                    std::uint32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapBox(Vector2 centre, Vector2 size, float angleDegrees,
                                  std::uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 centre, Vector2 size, float angleDegrees,
                                                  std::uint32_t layerMask = DefaultRaycastLayers);
    // The box between two corners, in any order.
    static Collider2D* OverlapArea(Vector2 cornerA, Vector2 cornerB,
                                   std::uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapAreaAll(Vector2 cornerA, Vector2 cornerB,
                                                   std::uint32_t layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vector2 centre, float radius,
                                     std::uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(
        Vector2 centre, float radius, std::uint32_t layerMask = DefaultRaycastLayers);
    // A ray with zero direction is a point test: the colliders holding `origin`, in query order.
    // A ray that starts inside a collider hits it at distance 0.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                std::uint32_t layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = Infinity,
                                                std::uint32_t layerMask = DefaultRaycastLayers);

    // Colliders and bodies of the running scene brought in line with their transforms now.
    static void SyncTransforms();

    // The running scene's physics, or nullptr when nothing in it has used physics yet.
    static PhysicsWorld* world();

    // Class-wide values back to their defaults (every test starts from them).
    static void ResetSettings();

  private:
    static LayerCollisionMatrix& matrix();
};

}  // namespace engine
