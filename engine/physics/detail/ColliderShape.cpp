/*
 * Bakes a local shape and its transform into a Box2D shape in world coordinates, with bounds and
 * flags that the tests use as shortcuts. Place does this once; the point, overlap and ray tests
 * then pass an identity transform because the placement is already in the vertices. A shape marked
 * empty fails all of these tests. InFrame converts the result into the space of a given frame.
 */
#include "engine/physics/detail/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Lengths below this make a shape that holds no area.
constexpr float kDegenerate = 1e-6f;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

const b2Transform& Identity() {
    static const b2Transform xf = [] {
        b2Transform t;
        t.SetIdentity();
        return t;
    }();
    return xf;
}

}  // namespace

// Corners must run counter-clockwise for the normals to face outwards: a bottom edge (1, 0) gives
// (0, -1). The mean of the corners is the exact centroid because a box under an affine transform
// is a parallelogram. The zero radius leaves out Box2D's polygon skin, so tests use the true
// outline.
b2PolygonShape ColliderShape::Polygon(const b2Vec2 (&corners)[4]) {
    b2PolygonShape poly;
    poly.m_count = 4;
    b2Vec2 centroid(0, 0);
    for (int i = 0; i < 4; ++i) {
        poly.m_vertices[i] = corners[i];
        centroid += 0.25f * corners[i];
    }
    for (int i = 0; i < 4; ++i) {
        b2Vec2 edge = corners[(i + 1) % 4] - corners[i];
        b2Vec2 n = b2Cross(edge, 1.0f);
        n.Normalize();
        poly.m_normals[i] = n;
    }
    poly.m_centroid = centroid;
    poly.m_radius = 0.0f;
    return poly;
}

ColliderShape ColliderShape::Place(const LocalShape& local, const Affine2D& xf) {
    ColliderShape s;
    s.kind_ = local.kind;
    s.centre_ = xf.Apply(local.offset);
    s.angle_ = xf.Angle();
    if (local.kind == ShapeKind::Circle) {
        // A circle stays round under uneven scale by taking the longer axis: lengths 2 and 3 scale
        // the radius by 3.
        const float scale = std::max(xf.ex.magnitude(), xf.ey.magnitude());
        const float r = std::max(local.radius, kMinSize) * scale;
        s.circle_.m_p = ToB2(s.centre_);
        s.circle_.m_radius = r;
        // Written as a negated comparison so that a NaN radius also counts as empty.
        s.empty_ = !(r >= kDegenerate);
        s.aabb_.lowerBound = {s.centre_.x - r, s.centre_.y - r};
        s.aabb_.upperBound = {s.centre_.x + r, s.centre_.y + r};
        return s;
    }
    const float hx = std::max(local.size.x, kMinSize) * 0.5f;
    const float hy = std::max(local.size.y, kMinSize) * 0.5f;
    const Vector2 o = local.offset;
    b2Vec2 c[4] = {ToB2(xf.Apply({o.x - hx, o.y - hy})), ToB2(xf.Apply({o.x + hx, o.y - hy})),
                   ToB2(xf.Apply({o.x + hx, o.y + hy})), ToB2(xf.Apply({o.x - hx, o.y + hy}))};
    if (xf.Determinant() < 0.0f) std::swap(c[1], c[3]);  // a mirror turns the winding around
    s.poly_ = Polygon(c);
    s.boxSize_ = {xf.ex.magnitude() * 2.0f * hx, xf.ey.magnitude() * 2.0f * hy};
    // The determinant catches what the side lengths miss: two long but parallel axes still enclose
    // no area.
    s.empty_ = !(s.boxSize_.x >= kDegenerate && s.boxSize_.y >= kDegenerate) ||
               !(std::fabs(xf.Determinant()) > 0.0f);
    b2AABB box{c[0], c[0]};
    for (const b2Vec2& v : c) {
        box.lowerBound = b2Min(box.lowerBound, v);
        box.upperBound = b2Max(box.upperBound, v);
    }
    s.aabb_ = box;
    // True when the axes lie exactly along the world axes, swapped or not, so the bounds are the
    // box itself. The comparison with zero is exact; a rounding residue just sends the box to the
    // general test.
    s.aligned_ = (xf.ex.y == 0.0f && xf.ey.x == 0.0f) || (xf.ex.x == 0.0f && xf.ey.y == 0.0f);
    return s;
}

const b2Shape& ColliderShape::shape() const {
    if (kind_ == ShapeKind::Circle) return circle_;
    return poly_;
}

bool ColliderShape::Contains(Vector2 p) const {
    return !empty_ && shape().TestPoint(Identity(), ToB2(p));
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    if (empty_ || other.empty_ || !b2TestOverlap(aabb_, other.aabb_)) return false;
    // Closed tests for the common cases; the general one is Box2D's distance test.
    const bool circle = kind_ == ShapeKind::Circle;
    const bool otherCircle = other.kind_ == ShapeKind::Circle;
    if (circle && otherCircle) {
        const float r = circle_.m_radius + other.circle_.m_radius;
        // Touching counts as overlap: radii 1 and 2 at distance 3 give 9 <= 9.
        return b2DistanceSquared(circle_.m_p, other.circle_.m_p) <= r * r;
    }
    if (aligned_ && other.aligned_) return true;  // the bounds overlap
    if ((aligned_ && otherCircle) || (circle && other.aligned_)) {
        const ColliderShape& box = aligned_ ? *this : other;
        const b2CircleShape& disc = circle ? circle_ : other.circle_;
        // Clamping the disc's centre to the box gives the nearest point of the box. For a box from
        // (-1, -1) to (3, 1) and a disc of radius 2 at (5, 0), that is (3, 0), and 4 <= 4
        // overlaps. A centre inside the box gives distance 0.
        const b2Vec2 nearest = b2Clamp(disc.m_p, box.aabb_.lowerBound, box.aabb_.upperBound);
        return b2DistanceSquared(nearest, disc.m_p) <= disc.m_radius * disc.m_radius;
    }
    return Overlaps(other.shape());
}

// The other shape must be in world coordinates as well, since both are tested with the identity
// transform.
bool ColliderShape::Overlaps(const b2Shape& other) const {
    return !empty_ && b2TestOverlap(&shape(), 0, &other, 0, Identity(), Identity());
}

bool ColliderShape::RayCast(Vector2 p1, Vector2 p2, float& fraction, Vector2& normal) const {
    if (empty_) return false;
    // Box2D's ray casts report no hit from inside a shape, so this case is answered first, with a
    // normal facing back along the ray.
    if (Contains(p1)) {
        fraction = 0.0f;
        normal = -(p2 - p1).normalized();
        return true;
    }
    b2RayCastInput in;
    in.p1 = ToB2(p1);
    in.p2 = ToB2(p2);
    // The ray ends at p2, so the fraction is a share of that segment: a hit 4 units along a
    // 10-unit ray gives 0.4.
    in.maxFraction = 1.0f;
    b2RayCastOutput out;
    if (!shape().RayCast(&out, in, Identity(), 0)) return false;
    fraction = out.fraction;
    normal = {out.normal.x, out.normal.y};
    return true;
}

// Fills only the output that matches the shape's kind and leaves the other untouched, so the
// caller must pick by kind.
void ColliderShape::InFrame(const b2Transform& frame, b2PolygonShape& poly,
                            b2CircleShape& circle) const {
    if (kind_ == ShapeKind::Circle) {
        circle.m_p = b2MulT(frame, circle_.m_p);
        circle.m_radius = circle_.m_radius;
        return;
    }
    poly = poly_;
    for (int i = 0; i < poly.m_count; ++i) {
        poly.m_vertices[i] = b2MulT(frame, poly_.m_vertices[i]);
        // Normals are directions, so they take the frame's rotation but not its position.
        poly.m_normals[i] = b2MulT(frame.q, poly_.m_normals[i]);
    }
    poly.m_centroid = b2MulT(frame, poly_.m_centroid);
    // Restores the polygon skin that the world-space copy sets to 0.
    poly.m_radius = b2_polygonRadius;
}

}  // namespace engine
