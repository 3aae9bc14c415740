#pragma once

#include "engine/nav/NavFollower.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

// Copies its target's position into the follower on the same object every frame and just
// before the follower searches.
class DestinationSetter : public Behaviour {
    ORVIK_COMPONENT("DestinationSetter")
  public:
    Ref<Transform> target;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    NavFollower* follower() const { return follower_; }

  private:
    NavFollower* follower_ = nullptr;
};

}  // namespace engine
