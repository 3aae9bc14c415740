#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// The controller of the opening tutorial rooms.
// Only declared so far: its behaviour is built with its own subsystem.
class TutorialGame : public engine::Behaviour {
    ORVIK_COMPONENT("TutorialGame")
  public:
    // Advances to the next tutorial room (the character walked into a room's exit area).
    // Not built yet: logs so.
    void ChangeTutorialRoom();
};

}  // namespace game
