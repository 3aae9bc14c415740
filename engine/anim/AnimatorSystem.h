#pragma once

#include <vector>

#include "engine/scene/SceneSystem.h"

namespace engine {

class Animator;
class Scene;

// Steps every enabled animator once per frame, after the frame steps and routines and before
// LateUpdate, in creation order.
class AnimatorSystem : public SceneSystem {
  public:
    explicit AnimatorSystem(Scene& scene);
    int order() const override { return 500; }

    void AfterUpdate() override;

    void Add(Animator& a);
    void Remove(Animator& a);
    const std::vector<Animator*>& animators() const { return animators_; }

  private:
    std::vector<Animator*> animators_;  // by instance id
};

}  // namespace engine
