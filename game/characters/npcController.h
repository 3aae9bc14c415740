#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace game {

// An NPC walker that padlocks send to places.
// Only declared so far, with the animation controller a dropped item makes complain ("bravo"
// unless "otherAnim"); walking, arriving and saving are built with the NPCs.
class npcController : public engine::Behaviour {
    ORVIK_COMPONENT("npcController")
  public:
    engine::Ref<engine::Animator> anim;  // the visual child's
};

}  // namespace game
