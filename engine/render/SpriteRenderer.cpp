#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"

namespace engine {

bool SpriteRenderer::WorldCorners(Vector3 out[4]) const {
    if (!sprite) return false;
    Vector2 size = sprite->worldSize();
    float x0 = -sprite->pivot.x * size.x;
    float y0 = -sprite->pivot.y * size.y;
    float x1 = x0 + size.x;
    float y1 = y0 + size.y;
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    const Transform& t = transform();
    out[0] = t.TransformPoint({x0, y0, 0});
    out[1] = t.TransformPoint({x0, y1, 0});
    out[2] = t.TransformPoint({x1, y1, 0});
    out[3] = t.TransformPoint({x1, y0, 0});
    return true;
}

Bounds SpriteRenderer::bounds() const {
    Vector3 c[4];
    if (!WorldCorners(c)) return {};
    Vector3 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return Bounds::FromMinMax(lo, hi);
}

ORVIK_REGISTER_COMPONENT(engine::SpriteRenderer, "SpriteRenderer", s) {
    Renderer::DescribeRenderer(s);
    s.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
