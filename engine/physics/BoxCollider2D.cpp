/*
 * Describes the collider as a box in the object's own space, and registers its size after the
 * fields shared by colliders.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/serialize/ComponentRegistry.h"

namespace engine {

LocalShape BoxCollider2D::localShape() const {
    LocalShape s;
    s.kind = ShapeKind::Box;
    s.offset = offset;
    s.size = size;
    return s;
}

ORVIK_REGISTER_COMPONENT(BoxCollider2D, "BoxCollider2D", s) {
    Collider2D::DescribeCollider(s);
    s.field("size", &BoxCollider2D::size, FieldRule::Size());
}

}  // namespace engine
