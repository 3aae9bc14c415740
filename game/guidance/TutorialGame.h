#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The controller of the opening tutorial rooms.
// Only declared so far: its behaviour is built with its own subsystem.
class TutorialGame : public engine::Behaviour {
    ORVIK_COMPONENT("TutorialGame")
  public:
    // Advances to the next tutorial room (the character walked into a room's exit area).
    // Not built yet: logs so.
    void ChangeTutorialRoom();
    // Switches the tutorial rooms off for good (a finished tutorial). Not built yet: logs so.
    void DesactiveTutorial();

    // The tutorial rooms' own scene object.
    engine::Ref<engine::SceneObject> tutorialScene;
};

}  // namespace game
