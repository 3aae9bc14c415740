#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace engine {

// Places its active children side by side from the left, top-aligned, inside its padding.
// With childControlWidth / Height the children are sized (evenly sharing the width when
// childForceExpandWidth, else keeping their own width).
class HorizontalLayoutGroup : public Behaviour {
    ORVIK_COMPONENT("HorizontalLayoutGroup")
  public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // Called by the canvas system every frame.
    void Layout();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
