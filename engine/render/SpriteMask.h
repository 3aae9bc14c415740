#pragma once

#include <memory>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace engine {

class Renderer;

// Limits where masked renderers show: those with maskInteraction VisibleInsideMask only inside
// the mask's picture, VisibleOutsideMask only outside it. With a custom range the mask acts only
// on renderers whose sorting key lies above the back and up to the front setting.
// The area is the picture's rectangle (the game's masks are rectangles: water levels, rising
// walls).
class SpriteMask : public Behaviour {
    ORVIK_COMPONENT("SpriteMask")
  public:
    std::shared_ptr<Sprite> sprite;
    bool isCustomRangeActive = false;
    std::string frontSortingLayerName = "Default";
    int frontSortingOrder = 0;
    std::string backSortingLayerName = "Default";
    int backSortingOrder = 0;

    // Whether the mask acts on a renderer.
    bool Affects(const Renderer& r) const;
    // The four corners of the mask's area in world space (bottom left, top left, top right, bottom
    // right).
    bool WorldCorners(Vector3 out[4]) const;
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
