#pragma once

#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

// An NPC walker that padlocks send to places. Its path-following body is a child; this
// component sits on the parent.
// Only declared so far, with what dropped items and padlocks use; walking, arriving and saving
// are built with the NPCs.
class npcController : public engine::Behaviour {
    ORVIK_COMPONENT("npcController")
  public:
    engine::Ref<engine::Animator> anim;  // the visual child's
    // The saved local position ((0,0,0): never sent anywhere).
    engine::Vector3 posLocal;

    // Walks to `target`; padlocks run it on themselves. Not built yet: logs so.
    engine::Routine ActiveNPC(engine::Ref<engine::Transform> target);
    // Waits for the walker to arrive on a padlock's plate. Not built yet: logs so.
    engine::Routine WaitPathComplete();
    // Restores its saved state after the saved-game loader set posLocal. Not built yet: logs so.
    void Load();
};

}  // namespace game
