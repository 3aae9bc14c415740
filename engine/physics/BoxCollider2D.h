#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` around the object's position plus `offset`, in the object's space.
class BoxCollider2D : public Collider2D {
    ORVIK_COMPONENT("BoxCollider2D")
  public:
    Vector2 size{1, 1};

    LocalShape localShape() const override;
};

}  // namespace engine
