#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"

namespace engine {

bool SpriteMask::Affects(const Renderer& r) const {
    if (!isCustomRangeActive) return true;
    int64_t key = r.sortingKey();
    int64_t back =
        Renderer::SortingKey(SortingLayers::IndexOf(backSortingLayerName), backSortingOrder);
    int64_t front =
        Renderer::SortingKey(SortingLayers::IndexOf(frontSortingLayerName), frontSortingOrder);
    return key > back && key <= front;
}

bool SpriteMask::WorldCorners(Vector3 out[4]) const {
    if (!sprite) return false;
    Vector2 size = sprite->worldSize();
    float x0 = -sprite->pivot.x * size.x, y0 = -sprite->pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    const Transform& t = transform();
    out[0] = t.TransformPoint({x0, y0, 0});
    out[1] = t.TransformPoint({x0, y1, 0});
    out[2] = t.TransformPoint({x1, y1, 0});
    out[3] = t.TransformPoint({x1, y0, 0});
    return true;
}

Bounds SpriteMask::bounds() const {
    Vector3 c[4];
    if (!WorldCorners(c)) return {};
    Vector3 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
    }
    return Bounds::FromMinMax(lo, hi);
}

void SpriteMask::OnEnable() { scene().system<RenderQueue>().AddMask(*this); }

void SpriteMask::OnDisable() {
    if (auto* q = scene().findSystem<RenderQueue>()) q->RemoveMask(*this);
}

ORVIK_REGISTER_COMPONENT(engine::SpriteMask, "SpriteMask", s) {
    s.field("sprite", &SpriteMask::sprite)
        .field("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
        .field("frontSortingLayerName", &SpriteMask::frontSortingLayerName)
        .field("frontSortingOrder", &SpriteMask::frontSortingOrder)
        .field("backSortingLayerName", &SpriteMask::backSortingLayerName)
        .field("backSortingOrder", &SpriteMask::backSortingOrder);
}

}  // namespace engine
