/*
 * Describes the collider as a circle in the object's own space, leaving scale to the later
 * placement, and registers its radius for serialization.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/serialize/ComponentRegistry.h"

namespace engine {

LocalShape CircleCollider2D::localShape() const {
    LocalShape s;
    s.kind = ShapeKind::Circle;
    s.offset = offset;
    s.radius = radius;
    return s;
}

ORVIK_REGISTER_COMPONENT(CircleCollider2D, "CircleCollider2D", s) {
    Collider2D::DescribeCollider(s);
    s.field("radius", &CircleCollider2D::radius, FieldRule::Size());
}

}  // namespace engine
