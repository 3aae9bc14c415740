#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A climbing spot (a wall, a ladder) that carries the active character up or down across it.
// Only declared so far: its behaviour is built with its own subsystem.
class ClimberTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("ClimberTrigger")
  public:
    // The character entered the spot. Not built yet: logs so.
    void DetermineDirection(engine::SceneObject& player);
    // The character left the spot. Not built yet: logs so.
    void EndJump();
};

}  // namespace game
