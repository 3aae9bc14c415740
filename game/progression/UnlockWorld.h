#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// A book on the hub's shelf that opens with keys.
// Only declared so far: spending keys is built with the world unlocking.
class UnlockWorld : public engine::Behaviour {
    ORVIK_COMPONENT("UnlockWorld")
  public:
    // A tap on the book (from the tap detection). Not built yet: it only says so in the log.
    void UseKeys();
};

}  // namespace game
