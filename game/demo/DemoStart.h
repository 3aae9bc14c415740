#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/WORLD.h"

namespace game {

class GameMaster;

// A stand-in for the splash screen's start and the world change, which are not built yet.
// Without it the game stays paused and taps do nothing. In the scene's second frame (every
// component has had its first run in the first), it shows `startWorld`, puts both characters, the
// walk target and the camera rig at `startPoint`, and sets the game going (Resume). It does nothing
// while switched off, or when the game is already running because something else started it.
// Take it out of the scene once the splash screen and the world change exist.
class DemoStart : public engine::Behaviour {
    ORVIK_COMPONENT("DemoStart")
  public:
    // Scene settings.
    WORLD startWorld = WORLD::Medieval;
    engine::Ref<engine::Transform> startPoint;

    void Start() override;

  private:
    engine::Routine StartGame();
    // Shows `startWorld` and puts everyone at `startPoint`, as the world change will.
    void EnterStartWorld(GameMaster& gm);
};

}  // namespace game
