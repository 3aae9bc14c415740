#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

// The knight NPC that a padlock sends flying off.
// Only declared so far, with what padlocks use; its flight and saving are built with the NPC
// kinds.
class cavaleiroNPC : public engine::Behaviour {
    ORVIK_COMPONENT("cavaleiroNPC")
  public:
    int endPos = 0;  // 1: the knight has left

    // Flies to `target`; padlocks run it on themselves. Not built yet: logs so.
    engine::Routine ActiveNPC(engine::Ref<engine::Transform> target);
};

}  // namespace game
