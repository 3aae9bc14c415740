#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;

// Finds the graphics of its canvas under a screen point, front-most first. Switching it off
// (enabled = false) makes its canvas ignore the pointer.
class GraphicRaycaster : public Behaviour {
    ORVIK_COMPONENT("GraphicRaycaster")
  public:
    Canvas* canvas() const;
    // Appends the hits (front-most first); nothing while switched off.
    void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) const;
    std::vector<RaycastResult> Raycast(Vector2 screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
