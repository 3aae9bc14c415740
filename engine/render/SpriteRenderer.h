#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentName.h"

namespace engine {

// Draws a sprite at its object's transform, tinted by `color` (alpha included) and mirrored
// by flipX / flipY. Inherited: enabled, sortingLayerName, sortingOrder, material floats.
//
// When the material's "_Outline" is above 0 a glowing outline (the material's "_OutlineColor",
// "_OutlineSize" pixels wide) is drawn around the picture.
class SpriteRenderer : public Renderer {
    ORVIK_COMPONENT("SpriteRenderer")
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
    // The sprite's four corners in world space (bottom left, top left, top right, bottom right).
    bool WorldCorners(Vector3 out[4]) const;
};

}  // namespace engine
