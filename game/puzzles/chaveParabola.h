#pragma once

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Flies its object along a parabolic arc from where it stood at creation to `targetPos`.
class chaveParabola : public engine::Behaviour {
    ORVIK_COMPONENT("chaveParabola")
  public:
    engine::Ref<engine::SceneObject> targetPos;
    float speed = 10.0f;
    float arcHeight = 1.0f;
    engine::Vector3 startPos;
    bool end = false;

    void Awake() override;
    void Start() override;

    // Puts the object back at its start and flies again.
    void Test();

    // One frame of the flight; public so the arc can be checked step by step.
    void StepFlight(float dt);

  private:
    engine::Routine Flight();
};

}  // namespace game
