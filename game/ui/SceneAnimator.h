#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace game {

// Livens up a scene: every `maxTime` seconds of running game it pulls the trigger "ativa" on a
// few of its animators chosen at random, one per step.
class SceneAnimator : public engine::Behaviour {
    ORVIK_COMPONENT("SceneAnimator")
  public:
    std::vector<engine::Ref<engine::Animator>> animators;
    float maxTime = 5.0f;
    int qntMaxAnim = 4;

    float timer = 0.0f;
    int qnt = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // One step on the game master's Resume list.
    void Resume();
};

}  // namespace game
