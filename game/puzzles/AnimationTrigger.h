#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"

namespace game {

class CadeadoClass;

// A child of a padlock: a collider tagged "animation" entering it bumps the padlock's placed
// object, or plays this object's own animation ("ativa") when the padlock is empty.
class AnimationTrigger : public engine::Behaviour {
    ORVIK_COMPONENT("AnimationTrigger")
  public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> aSource;
    engine::Ref<CadeadoClass> cadeadoClass;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
