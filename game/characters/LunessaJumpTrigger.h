#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

// A jump point that carries the second character across a gap.
// Only declared so far, with what padlocks use; the jump is built with the jump and climb points.
class LunessaJumpTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("LunessaJumpTrigger")
  public:
    bool makingJump = false;

    // Jumps in `direction` (normalised, or zero). Not built yet: logs so.
    void DetermineDirection(engine::Vector3 direction);
    // Ends a jump in progress. Not built yet: logs so.
    void EndJump();
};

}  // namespace game
