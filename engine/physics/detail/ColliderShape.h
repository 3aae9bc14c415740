#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/math/Vector2.h"
#include "engine/physics/Affine2D.h"
#include "engine/physics/LocalShape.h"

namespace engine {

// A collider's shape placed in the world: exact (no skin), so touching counts and a point on an
// edge is inside. A shape squashed to nothing by its scale is `empty` and meets nothing.
class ColliderShape {
  public:
    // Sizes below this are raised to it, as content may hold zero sizes.
    static constexpr float kMinSize = 1e-4f;

    static ColliderShape Place(const LocalShape& local, const Affine2D& xf);

    ShapeKind kind() const { return kind_; }
    bool empty() const { return empty_; }
    const b2Shape& shape() const;
    const b2AABB& aabb() const { return aabb_; }

    // Box: centre, full size along its own axes and rotation; circle: centre and radius.
    Vector2 centre() const { return centre_; }
    Vector2 boxSize() const { return boxSize_; }
    float angle() const { return angle_; }
    float radius() const { return circle_.m_radius; }

    bool Contains(Vector2 p) const;
    bool Overlaps(const ColliderShape& other) const;
    bool Overlaps(const b2Shape& other) const;
    // Entry fraction along p1 -> p2 and the surface normal there; a segment that starts inside
    // hits at fraction 0 with normal -direction.
    bool RayCast(Vector2 p1, Vector2 p2, float& fraction, Vector2& normal) const;

    // The same shape expressed in a body's frame, with Box2D's collision skin, for simulation.
    void InFrame(const b2Transform& frame, b2PolygonShape& poly, b2CircleShape& circle) const;

    static b2PolygonShape Polygon(const b2Vec2 (&corners)[4]);

  private:
    ShapeKind kind_ = ShapeKind::Box;
    bool empty_ = true;
    bool aligned_ = false;
    b2PolygonShape poly_;
    b2CircleShape circle_;
    b2AABB aabb_{};
    Vector2 centre_;
    Vector2 boxSize_;
    float angle_ = 0.0f;
};

}  // namespace engine
