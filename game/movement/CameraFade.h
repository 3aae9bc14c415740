#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// The screen fades and the world-change transition, on the camera rig.
// Only declared so far: its behaviour is built with its own subsystem.
class CameraFade : public engine::Behaviour {
    ORVIK_COMPONENT("CameraFade")
  public:
    // The transition under way is a scene change (a door).
    bool changeScene = false;
    // The scene change carries no dragged item.
    bool noItem = false;
    // A fade-out has begun and its fade-in has not finished; taps are ignored meanwhile.
    bool isFading = false;
};

}  // namespace game
