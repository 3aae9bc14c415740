/*
 * Looks up the transform and body through the hit collider, returning nullptr when the hit has
 * none.
 */
#include "engine/physics/RaycastHit2D.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace engine {

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace engine
