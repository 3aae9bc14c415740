#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace engine {

// Clips the interface objects below to this object's rectangle (scroll area viewports).
// "Mask" is the same clip that also decides whether its own image is drawn.
class RectMask2D : public Behaviour {
    ORVIK_COMPONENT("RectMask2D")
};

class Mask : public Behaviour {
    ORVIK_COMPONENT("Mask")
  public:
    bool showMaskGraphic = true;
};

}  // namespace engine
