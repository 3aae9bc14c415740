#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

class CadeadoClass;
class FocusPoint;

// A group of padlocks that unlock only once every member has held an object. A member finds
// the group in its unlock list and asks Check() before acting.
class DoubleCadeadoTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("DoubleCadeadoTrigger")
  public:
    // Scene settings.
    std::vector<engine::Ref<CadeadoClass>> cadeadoClasses;
    // Not read by the group; kept for the scene.
    std::vector<engine::Ref<engine::SceneObject>> unlock;
    engine::Ref<engine::SceneObject> npc;
    engine::Ref<engine::Transform> npcDirection;

    // State.
    engine::Ref<FocusPoint> focusPoint;
    std::vector<bool> cadeadoAberto;  // per member: has held an object since the scene started
    bool init = false;

    void Init();
    // Marks the members that hold an object now (marks are never cleared); true when every
    // member is marked, also for an empty group. A missing member is left out.
    bool Check();

    void Start() override;

  private:
    bool missingLogged_ = false;
};

}  // namespace game
