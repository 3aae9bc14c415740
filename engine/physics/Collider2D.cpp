/*
 * Gives colliders their shape in the world and keeps the scene's PhysicsWorld informed of them.
 * The shape queries place the local shape anew from the current transform, so they follow a moved
 * object without waiting for a physics step. Enabling adds the collider to the world, disabling
 * removes it, and destruction makes the world forget it.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Affine2D.h"
#include "engine/physics/detail/ColliderShape.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"

namespace engine {

ColliderShape Collider2D::worldShape() const {
    return ColliderShape::Place(localShape(), Affine2D::Of(transform()));
}

Bounds Collider2D::bounds() const {
    const ColliderShape s = worldShape();
    const b2AABB& box = s.aabb();
    const float z = transform().position().z;
    return Bounds::FromMinMax({box.lowerBound.x, box.lowerBound.y, z},
                              {box.upperBound.x, box.upperBound.y, z});
}

bool Collider2D::OverlapPoint(Vector2 point) const { return worldShape().Contains(point); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        SceneObject& o = t->gameObject();
        // Inactive objects and disabled bodies are passed over, so an enabled body farther up can
        // be the one returned.
        if (!o.activeInHierarchy()) continue;
        for (auto* body : o.GetComponents<Rigidbody2D>()) {
            if (body->enabled()) return body;
        }
    }
    return nullptr;
}

void Collider2D::OnEnable() { scene().system<PhysicsWorld>().AddCollider(*this); }

void Collider2D::OnDisable() {
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->ForgetCollider(*this);
}

}  // namespace engine
