/*
 * Static front for physics: most calls find the current scene's PhysicsWorld and forward to it,
 * while the layer matrix is held here and shared by every scene. Reads and queries accept a
 * missing world and return a fallback or an empty result. The single-result queries run their
 * "All" counterpart and take its first element, so they rely on the order that the world returns.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/base/ClassStatics.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Exists only for its initialiser, which registers the reset during static initialisation; nothing
// reads the value.
[[maybe_unused]] const int kResetPhysics2D =
    ClassStatics::Register([] { Physics2D::ResetSettings(); });

template <class T>
T* First(const std::vector<T*>& all) {
    return all.empty() ? nullptr : all.front();
}

}  // namespace

// A function-local static is built on first use, so code running during static initialisation can
// call this whatever the order of the source files.
LayerCollisionMatrix& Physics2D::matrix() {
    static LayerCollisionMatrix m;
    return m;
}

const LayerCollisionMatrix& Physics2D::layerMatrix() { return matrix(); }

// Leaves drawOrderKey alone. The matrix's version goes up here instead of back to 0, so a reader
// that compares versions still notices the reset.
void Physics2D::ResetSettings() {
    queriesHitTriggers = true;
    matrix().Reset();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    matrix().Ignore(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return matrix().Ignored(layerA, layerB);
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) { return matrix().Mask(layer); }

// Goes to the world of a's own scene, which need not be the current one.
void Physics2D::IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    a.scene().system<PhysicsWorld>().IgnoreCollision(a, b, ignore);
}

// A scene without a physics world has no ignored pairs, so the answer is then false.
bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    const PhysicsWorld* w = a.scene().findSystem<PhysicsWorld>();
    return w && w->IsIgnored(a, b);
}

PhysicsWorld* Physics2D::world() {
    Scene* scene = Scene::current();
    return scene ? scene->findSystem<PhysicsWorld>() : nullptr;
}

// The constant is the answer when there is no current scene or it has no physics world.
Vector2 Physics2D::gravity() {
    if (PhysicsWorld* w = world()) return w->gravity();
    return {0.0f, -9.81f};
}

// Without a current scene the value is dropped, not kept for a later one.
void Physics2D::setGravity(Vector2 g) {
    if (Scene* scene = Scene::current()) scene->system<PhysicsWorld>().setGravity(g);
}

// queriesHitTriggers is read at each call, so changing it affects the next query.
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, std::uint32_t layerMask) {
    PhysicsWorld* w = world();
    return w ? w->OverlapPointAll(point, layerMask, queriesHitTriggers)
             : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
    return First(OverlapPointAll(point, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 centre, Vector2 size, float angleDegrees,
                                                  std::uint32_t layerMask) {
    PhysicsWorld* w = world();
    return w ? w->OverlapBoxAll(centre, size, angleDegrees, layerMask, queriesHitTriggers)
             : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapBox(Vector2 centre, Vector2 size, float angleDegrees,
                                  std::uint32_t layerMask) {
    return First(OverlapBoxAll(centre, size, angleDegrees, layerMask));
}

// Sorts the corners per axis so that the size is not negative: (3, 1) and (1, 5) give lo (1, 1)
// and hi (3, 5), hence a box centred on (2, 3) with size (2, 4).
std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vector2 cornerA, Vector2 cornerB,
                                                   std::uint32_t layerMask) {
    const Vector2 lo{std::min(cornerA.x, cornerB.x), std::min(cornerA.y, cornerB.y)};
    const Vector2 hi{std::max(cornerA.x, cornerB.x), std::max(cornerA.y, cornerB.y)};
    return OverlapBoxAll((lo + hi) * 0.5f, hi - lo, 0.0f, layerMask);
}

Collider2D* Physics2D::OverlapArea(Vector2 cornerA, Vector2 cornerB, std::uint32_t layerMask) {
    return First(OverlapAreaAll(cornerA, cornerB, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 centre, float radius,
                                                     std::uint32_t layerMask) {
    PhysicsWorld* w = world();
    return w ? w->OverlapCircleAll(centre, radius, layerMask, queriesHitTriggers)
             : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapCircle(Vector2 centre, float radius, std::uint32_t layerMask) {
    return First(OverlapCircleAll(centre, radius, layerMask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    PhysicsWorld* w = world();
    return w ? w->RaycastAll(origin, direction, distance, layerMask, queriesHitTriggers)
             : std::vector<RaycastHit2D>{};
}

// Collects all hits and keeps the first, which is the nearest since ray hits are ordered by
// distance. A miss gives a default hit, which tests as false.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                std::uint32_t layerMask) {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = world()) w->SyncTransforms();
}

}  // namespace engine
