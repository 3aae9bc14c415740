#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// A lever of the pirate boss's deck that turns the statues.
// Only declared so far: the arena pieces are built with the pirate boss.
class Alavanca_BossPirata : public engine::Behaviour {
    ORVIK_COMPONENT("Alavanca_BossPirata")
  public:
    // A tap on the lever (from the tap detection). Not built yet: it only says so in the log.
    void MoveStatue();
};

}  // namespace game
