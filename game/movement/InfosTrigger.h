#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The data of a trigger area the player character can walk into: a door to another room, a
// jump point inside a room or a plain camera area. After the character has passed a door it
// re-arms the paired door on the other side, so the character can walk back through it.
class InfosTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("InfosTrigger")
  public:
    // Seconds during which a finished re-arm refuses another one.
    static constexpr float kRearmHoldSeconds = 3.0f;

    engine::Vector3 minCameraPos;
    engine::Vector3 maxCameraPos;
    bool changeScene = false;
    bool changePosition = false;
    bool noItem = false;
    engine::Ref<engine::SceneObject> newPosition;
    engine::Ref<engine::SceneObject> actveTrigger;
    engine::Ref<engine::SceneObject> blackArea;
    engine::Ref<engine::SceneObject> blackAreaMask;
    std::vector<engine::Ref<engine::SceneObject>> changeLayer;
    float cameraZoom = 4.0f;
    // A re-arm is in progress.
    bool actv = false;

    // Re-arms the paired door's rectangular trigger once the active character has stopped.
    void CallActiveTrigger();

  private:
    engine::Routine ActiveTrigger();
    bool ActiveCharacterArrived() const;
};

}  // namespace game
