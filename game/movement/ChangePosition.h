#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

// One-shot placement: each time it is enabled it puts the active character and the walk target
// on `spawnStart` and switches itself off again.
class ChangePosition : public engine::Behaviour {
    ORVIK_COMPONENT("ChangePosition")
  public:
    engine::Ref<engine::Transform> spawnStart;  // scene setting

    engine::Ref<engine::SceneObject> player;  // tagged "Player"
    engine::Ref<engine::SceneObject> target;  // tagged "playerTarget"

    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
