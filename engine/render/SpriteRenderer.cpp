/*
 * Places a sprite's rectangle in the world from its transform and flip flags, takes the bounds
 * from those same corners, and registers the fields for serialization.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/SpriteQuad.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/AssetCodec.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {

bool SpriteRenderer::WorldCorners(Vector3 out[4]) const {
    // Without a sprite `out` stays unwritten, so callers must test the result first.
    if (!sprite) return false;
    SpriteWorldCorners(*sprite, transform(), flipX, flipY, out);
    return true;
}

Bounds SpriteRenderer::bounds() const {
    Vector3 c[4];
    if (!WorldCorners(c)) return {};
    return Bounds::Enclosing(c, 4);
}

ORVIK_REGISTER_COMPONENT(engine::SpriteRenderer, "SpriteRenderer", s) {
    Renderer::DescribeRenderer(s);
    s.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
