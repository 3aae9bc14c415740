#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace game {

class UiWorldButton;

// A stand-in for the splash screen's start, which is not built yet. Without it the game stays
// paused in the hub and taps do nothing. In its first run it loads the saved game; in the
// scene's second frame (every component has had its first run in the first) it sends the player
// into the saved world ("_worldNow_") through the world change, as the splash screen will: the
// screen is still covered from the scene's start, so the change runs at once and the fade-in
// uncovers the world and sets the game going. A saved hub stays in the hub, where the game
// master put the character; a world with no button in the scene, or none saved, is
// `startButton`'s. It does
// nothing while switched off, or when the game is already running because something else
// started it. Take it out of the scene once the splash screen exists.
class DemoStart : public engine::Behaviour {
    ORVIK_COMPONENT("DemoStart")
  public:
    // Scene setting: the world button of the start world.
    engine::Ref<UiWorldButton> startButton;

    void Start() override;

  private:
    engine::Routine StartGame();
    // The button of the saved world; none for the hub.
    UiWorldButton* SavedWorldButton() const;
};

}  // namespace game
