#pragma once

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentName.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class BalaoTip;
class CadeadoActvTips;
class CadeadoClass;
class Tips;

// An NPC that stands by a padlock and talks through its tip balloon until the padlock holds
// something; the kinds (hummingbird, knight, mermaid) then do their one thing. Its visuals are
// a child made from "NPC/Sprite_" + its name unless `anim` is set.
class baseNPC : public engine::Behaviour {
  public:
    engine::Ref<CadeadoClass> cadeadoClass;
    engine::Ref<engine::Animator> anim;
    float timerAnim = 10.0f;  // seconds between idle-action draws
    engine::Ref<Tips> tips;
    // 0: the knight's flying sound; 1: the talk sound.
    std::vector<std::shared_ptr<engine::AudioClip>> audios;

    engine::SceneObject* visual() const { return objChildren.get(); }
    bool focusedOnce() const { return focusOne; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    virtual void Init();
    virtual void Resume();
    void PlayAudio(size_t i);

    float time = 0.0f;
    engine::Ref<BalaoTip> balaoTip;
    bool init = false;
    engine::Ref<engine::AudioSource> audioSource;
    bool playedAudio = false;
    bool focusOne = false;
    engine::Ref<engine::SceneObject> objChildren;
    engine::Ref<CadeadoActvTips> cadeadoActvTips;
};

}  // namespace game
