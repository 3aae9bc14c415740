#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// The tilt hint: a thought balloon over the main character cycling through tilt pictures.
// Only declared so far: its behaviour is built with its own subsystem.
class TutorialAcelerometer : public engine::Behaviour {
    ORVIK_COMPONENT("TutorialAcelerometer")
  public:
    // Shows the balloon. Not built yet: logs so.
    void ActvPensamento();
};

}  // namespace game
