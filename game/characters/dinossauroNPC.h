#pragma once

#include <limits>

#include "engine/anim/Animator.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/PathResult.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class AILerp_Modify;

// The dinosaur: walks on its own to the object that attracts it as soon as that object is
// closer than `minDist` along a path. The path length is measured again every frame. Only an
// attractor that is shown in the world counts (an item still hidden, or being carried, does
// not lure it).
class dinossauroNPC : public engine::Behaviour {
    ORVIK_COMPONENT("dinossauroNPC")
  public:
    engine::Ref<engine::SceneObject> atraiNPC;
    float minDist = 7.0f;
    float distObj = std::numeric_limits<float>::infinity();  // last measured path length
    engine::Ref<engine::Animator> anim;  // optional: its "moving" follows the walk

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool LureShown() const;
    bool PathPossible() const;
    engine::Routine MeasurePath();
    engine::Routine Walk();
    void OnPathComplete(engine::PathResult& p);
    void Resume();

    engine::Ref<engine::PathRequester> pathRequester;
    engine::Ref<engine::DestinationSetter> destinationSetter;
    engine::Ref<AILerp_Modify> lerp_Modify;
    engine::RoutineHandle walking;
    // One measure at a time: each new request supersedes the one before, so measures started
    // every frame would wait on one another and pile up without end.
    engine::RoutineHandle measuring;
};

}  // namespace game
