#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A disc of `radius` around the object's position plus `offset`; the radius grows with the
// larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
    ORVIK_COMPONENT("CircleCollider2D")
  public:
    float radius = 0.5f;

    LocalShape localShape() const override;
};

}  // namespace engine
