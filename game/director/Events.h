#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"

namespace game {

class InfosTrigger;

// The event director, on the game master's object: movement locks, doors, focus requests, the
// world change, the character switch.
// Only declared so far: its behaviour is built with its own subsystem. The operations below
// are the ones other components call; until the director is built each of them only logs that
// it is not built, and the flags keep their starting values unless a caller sets them.
//
// For whoever builds ChangePosition: lock movement first, then set the active character's
// follower moving again (canMove true), as the jump points do; the lock alone stops both
// followers and the walk to the door's arrival point would never end. Start the character's
// WaitAutomaticMove on the director itself: the character's controller stops all of its own
// routines in the frame its walk ends, before a routine waiting on it would see the end.
class Events : public engine::Behaviour {
    ORVIK_COMPONENT("Events")
  public:
    // The last medallion was caught; the end-game sequence is due.
    bool endGame = false;
    // Player movement is locked: a transition or scripted moment is under way.
    bool changeScene = false;

    void CanMovePlayer(bool actv);
    void ChangeScene(InfosTrigger& infos);
    void ChangePosition(InfosTrigger& infos);
    void CatchChave();
    engine::Routine Focus(bool actv, engine::Vector3 focusPos);
    engine::Routine FocusTimed(float time, engine::Vector3 focusPos);
    void CallTutorial(const std::string& tutorial, bool disableAfter,
                      const std::function<void()>& callback = {});
};

}  // namespace game
