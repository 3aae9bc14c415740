#pragma once

#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Ref.h"

namespace engine {

class Rigidbody2D;
class Transform;

// One hit of a ray cast; reads as false when nothing was hit.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;

    explicit operator bool() const { return static_cast<bool>(collider); }
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
};

}  // namespace engine
