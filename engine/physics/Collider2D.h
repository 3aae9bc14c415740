#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics/LocalShape.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Behaviour.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

class ColliderShape;
class Rigidbody2D;

// A 2D shape on an object, placed by the object's world position, rotation about z and scale.
// It counts for the simulation, the queries and the triggers while it is enabled and its object
// is active. Without a Rigidbody2D on its object or above it, it behaves as a static collider.
//
// A trigger blocks nothing; the behaviours of both objects of an overlapping pair in which at
// least one collider is a trigger get OnTriggerEnter2D / Stay2D / Exit2D (see docs/PHYSICS.md).
class Collider2D : public Behaviour {
  public:
    bool isTrigger = false;
    Vector2 offset;
    // Surface response against other solid colliders.
    float friction = 0.4f;
    float bounciness = 0.0f;

    virtual LocalShape localShape() const = 0;

    // The shape as it stands now in the world (also for a disabled or inactive collider).
    ColliderShape worldShape() const;
    // World-space box around the shape now; z is the object's depth, with no extent.
    Bounds bounds() const;
    bool OverlapPoint(Vector2 point) const;
    // The nearest active Rigidbody2D on this object or above it.
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The fields every collider shares, for the registrations of the concrete types.
    template <class T>
    static void DescribeCollider(Schema<T>& s) {
        s.field("isTrigger", &Collider2D::isTrigger)
            .field("offset", &Collider2D::offset)
            .field("friction", &Collider2D::friction)
            .field("bounciness", &Collider2D::bounciness);
    }
};

}  // namespace engine
