/*
 * Works out which renderers a mask acts on and where its area lies in the world. Enabling the
 * component adds it to the scene's RenderQueue and disabling takes it out. While the draw list is
 * built, the queue's masks are asked through Affects about a masked renderer, and WorldCorners
 * gives the area to clip by.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteQuad.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

bool SpriteMask::Affects(const Renderer& r) const {
    if (!isCustomRangeActive) return true;
    int64_t key = r.sortingKey();
    int64_t back =
        Renderer::SortingKey(SortingLayers::IndexOf(backSortingLayerName), backSortingOrder);
    int64_t front =
        Renderer::SortingKey(SortingLayers::IndexOf(frontSortingLayerName), frontSortingOrder);
    // The back key is excluded and the front key included. With equal back and front settings, as
    // by default, no key fits and an active range matches nothing.
    return key > back && key <= front;
}

bool SpriteMask::WorldCorners(Vector3 out[4]) const {
    if (!sprite) return false;
    SpriteWorldCorners(*sprite, transform(), false, false, out);
    return true;
}

// Masks clip on the screen plane, so their box has no depth.
Bounds SpriteMask::bounds() const {
    Vector3 c[4];
    if (!WorldCorners(c)) return {};
    for (auto& p : c) p.z = 0.0f;
    return Bounds::Enclosing(c, 4);
}

void SpriteMask::OnEnable() { scene().system<RenderQueue>().AddMask(*this); }

void SpriteMask::OnDisable() {
    // Disabling does nothing more when the scene has no RenderQueue to leave.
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
