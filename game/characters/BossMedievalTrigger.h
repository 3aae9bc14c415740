#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// The starter of the medieval boss fight, on the boss room's camera area.
// Only declared so far: its behaviour is built with its own subsystem.
class BossMedievalTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("BossMedievalTrigger")
  public:
    // The main character walked into the boss room. Not built yet: logs so.
    void AtivaBoss();
};

}  // namespace game
