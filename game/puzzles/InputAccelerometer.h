#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// Tilt input: the object rotates or slides when the device is tilted.
// Only declared so far, with what the world items and the tap detection use; reading the tilt
// and moving the object are built with the padlock variants.
class InputAccelerometer : public engine::Behaviour {
    ORVIK_COMPONENT("InputAccelerometer")
  public:
    bool rotationCadeado = false;
    // The last acceleration reading; nothing reads the device into it until tilt input is built.
    engine::Vector3 tilt;
    // Dead zone of the tilt reading x; outside it the object is driven.
    float minRotation = 0.0f;
    float maxRotation = 0.0f;
    // Camera zoom while the player tilts.
    float zoom = 5.5f;

    // Renews the ignored collisions. Not built yet: it only says so in the log.
    void IgnoreCollider();
};

}  // namespace game
