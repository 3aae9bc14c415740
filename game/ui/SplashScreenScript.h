#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// The start of the game: logos, the saved game, the intro video and the first trip.
// Only declared so far, with the flag the game master sets for an old save; the sequence is
// built with the interface shell.
class SplashScreenScript : public engine::Behaviour {
    ORVIK_COMPONENT("SplashScreenScript")
  public:
    bool prepareReset = false;  // an old save must be reset first
};

}  // namespace game
