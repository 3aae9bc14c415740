#include "engine/physics/Affine2D.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/scene/Transform.h"

namespace engine {

Affine2D Affine2D::Of(const Transform& t) {
    // Compose from the root down, once per level, in the transforms' own model (scale, then
    // rotation, then translation by the parent); the world getters would redo the parents at
    // every level.
    std::array<const Transform*, 32> chain{};
    size_t depth = 0;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (depth == chain.size()) {
            const Vector3 pos = t.position();
            const Quaternion q = t.rotation();
            const Vector3 s = t.lossyScale();
            Affine2D a;
            a.origin = {pos.x, pos.y};
            a.z = pos.z;
            a.ex = (q * Vector3{s.x, 0, 0}).xy();
            a.ey = (q * Vector3{0, s.y, 0}).xy();
            return a;
        }
        chain[depth++] = p;
    }
    const Transform* root = chain[depth - 1];
    Vector3 pos = root->localPosition();
    Quaternion q = root->localRotation();
    Vector3 scale = root->localScale();
    for (size_t i = depth - 1; i-- > 0;) {
        const Transform* child = chain[i];
        pos = pos + q * Vector3::Scale(scale, child->localPosition());
        q = q * child->localRotation();
        scale = Vector3::Scale(scale, child->localScale());
    }
    // Images of the local x and y axes, projected onto the plane.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, wz = q.w * q.z;
    Affine2D a;
    a.origin = {pos.x, pos.y};
    a.z = pos.z;
    a.ex = Vector2{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz)} * scale.x;
    a.ey = Vector2{2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz)} * scale.y;
    return a;
}

float Affine2D::Angle() const {
    if (ex.sqrMagnitude() > 1e-20f) return std::atan2(ex.y, ex.x);
    if (ey.sqrMagnitude() > 1e-20f)
        return std::atan2(ey.y, ey.x) - std::numbers::pi_v<float> * 0.5f;
    return 0.0f;
}

}  // namespace engine
